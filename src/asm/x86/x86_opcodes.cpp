/*
 * Builds the constant tables that turn opcode bytes into a mnemonic and operand descriptions. A
 * lookup starts in x86_one_byte_map; an entry either ends it or, through escape and next, leads to
 * another table, indexed by a further byte or a ModRM field. Those tables are defined ahead of the
 * maps that point to them, because a link is the address of a static array. Slots that by_opcode
 * is given no row for stay default entries, which mean an invalid opcode. D9 FA, for example, goes
 * from slot D9 to slot 15 of x87_d9, then to slot 2 of x87_d9_7, which is fsqrt.
 */
#include "asm/x86/x86_opcodes.h"

#include <initializer_list>

namespace zq {
namespace {

using enum x86_letter;
using spec = x86_operand_spec;
using entry = x86_opcode_entry;
using group_map = std::array<entry, x86_group_size>;
using x87_map = std::array<entry, 2 * x86_group_size>;
using opcode_map = std::array<entry, x86_map_size>;

// Operands, named as in Intel's opcode map.

constexpr spec Eb{X86_OPSPEC_MODRM, b}, Ew{X86_OPSPEC_MODRM, w}, Ed{X86_OPSPEC_MODRM, d}, Ev{X86_OPSPEC_MODRM, v};
// The letter decides which register a number means: ModRM.reg 4 is ah for Gb, sp for Gw, and sp or
// esp for Gv.
constexpr spec Gb{X86_OPSPEC_REG_FIELD, b}, Gw{X86_OPSPEC_REG_FIELD, w}, Gv{X86_OPSPEC_REG_FIELD, v};
// The moves to and from control, debug and test registers use this instead of Ed, because their
// ModRM byte never leads to memory.
constexpr spec Rd{X86_OPSPEC_RM_REG, d};
// Ms and Md are both 4 bytes, and Ml and Mq both 8, but is_float holds only for s, l and t. So
// fadd takes Ms where fiadd takes Md. M is for operands with no size to show, as in lea or fldenv.
constexpr spec M{X86_OPSPEC_MEMORY_ONLY, a}, Mb{X86_OPSPEC_MEMORY_ONLY, b}, Mw{X86_OPSPEC_MEMORY_ONLY, w},
    Md{X86_OPSPEC_MEMORY_ONLY, d}, Mq{X86_OPSPEC_MEMORY_ONLY, q}, Mp{X86_OPSPEC_MEMORY_ONLY, p},
    Ms{X86_OPSPEC_MEMORY_ONLY, s}, Ml{X86_OPSPEC_MEMORY_ONLY, l}, Mt{X86_OPSPEC_MEMORY_ONLY, t};
// The letter sizes the data that is moved, not the address in the code. The address has a width of
// its own, which this spec does not carry.
constexpr spec Ob{X86_OPSPEC_DIRECT_MEMORY, b}, Ov{X86_OPSPEC_DIRECT_MEMORY, v};
// Iw stays at 2 bytes whatever the operand size, as ret and enter need, while Iv is 2 or 4 bytes.
// Mixing them up would change the length of the instruction and misplace everything decoded after
// it.
constexpr spec Ib{X86_OPSPEC_IMM, b}, Iw{X86_OPSPEC_IMM, w}, Iv{X86_OPSPEC_IMM, v};
// Takes one byte of code at either operand size. 6A FF pushes FFFF at 16 bits and FFFFFFFF at 32
// bits.
constexpr spec sIv{X86_OPSPEC_SIGNED_IMM, v};
// The distance is signed and counts from the next instruction: EB FE is 2 bytes long with a
// distance of -2, so it jumps to itself.
constexpr spec Jb{X86_OPSPEC_RELATIVE, b}, Jv{X86_OPSPEC_RELATIVE, v};
// Takes 4 bytes of code at a 16-bit operand size and 6 at a 32-bit one, as the offset grows and
// the segment stays at 2 bytes.
constexpr spec Ap{X86_OPSPEC_FAR_POINTER, p};
// ModRM.reg can hold 0 to 7, but only 0 to 5 number a segment register. The spec itself does not
// rule out 6 and 7.
constexpr spec Sw{X86_OPSPEC_SEG_FIELD, w};
constexpr spec Cd{X86_OPSPEC_CONTROL_REG, d};
constexpr spec Dd{X86_OPSPEC_DEBUG_REG, d};
constexpr spec Td{X86_OPSPEC_TEST_REG, d};
constexpr spec Pq{X86_OPSPEC_MMX_REG, q};
// Qd serves the punpckl instructions, which use only the low half of their source, so a memory
// operand is 4 bytes and not 8.
constexpr spec Qd{X86_OPSPEC_MMX_MODRM, d}, Qq{X86_OPSPEC_MMX_MODRM, q};
// For the MMX shifts by an immediate: there ModRM.reg selects the instruction, so the register has
// to come from ModRM.rm.
constexpr spec Nq{X86_OPSPEC_MMX_RM, q};
// ST leaves value at its default of 0, which makes it st(0). The order of the two in a row gives
// the direction: the destination comes first.
constexpr spec ST{X86_OPSPEC_FPU_FIXED, t}, STi{X86_OPSPEC_FPU_RM, t};
// These operands are shown but take no bytes of code: the 1 in D1 /4 and the 3 in CC are implied
// by the opcode.
constexpr spec one{X86_OPSPEC_CONSTANT, b, 1}, three{X86_OPSPEC_CONSTANT, b, 3};

// The number counts within the register set that the letter picks, so fixed(4, b) is ah and
// fixed(4, v) is sp or esp.
constexpr spec fixed(std::uint8_t number, x86_letter letter) {
    return {X86_OPSPEC_FIXED_REG, letter, number};
}
// Expects a real segment, es to gs, which gives a value of 0 to 5. The -1 of none would turn into
// 255 in the unsigned field.
constexpr spec fixed(x86_segment segment) {
    return {X86_OPSPEC_FIXED_SEG, w, static_cast<std::uint8_t>(segment)};
}

constexpr spec AL = fixed(0, b), CL = fixed(1, b), DL = fixed(2, b), BL = fixed(3, b), AH = fixed(4, b),
               CH = fixed(5, b), DH = fixed(6, b), BH = fixed(7, b);
// With the letter v these are the 16-bit registers at a 16-bit operand size, despite the e in
// their names. One row for B8 therefore covers both mov ax and mov eax.
constexpr spec eAX = fixed(0, v), eCX = fixed(1, v), eDX = fixed(2, v), eBX = fixed(3, v), eSP = fixed(4, v),
               eBP = fixed(5, v), eSI = fixed(6, v), eDI = fixed(7, v);
// These keep 16 bits at any operand size: the port number of in and out is in dx, and fstsw stores
// its word in ax, also in 32-bit code.
constexpr spec AX = fixed(0, w), DX = fixed(2, w);
// CS appears only in a push. The slot that would pair with it, 0F, is the escape to the two-byte
// map.
constexpr spec ES = fixed(x86_segment::es), CS = fixed(x86_segment::cs), SS = fixed(x86_segment::ss),
               DS = fixed(x86_segment::ds), FS = fixed(x86_segment::fs), GS = fixed(x86_segment::gs);

// Entries, and maps from rows of them.

constexpr entry invalid;

// Operands left out become default specs with the code X86_OPSPEC_NONE. The entry keeps only a
// view of the mnemonic, so the text must live as long as the maps do; string literals meet that.
constexpr entry op(std::string_view mnemonic, spec first = {}, spec second = {}, spec third = {}) {
    return {mnemonic, {first, second, third}};
}

// An opcode that the processor runs as another entry's instruction, kept free by Intel for later meanings: the
// assembler leaves it alone.
constexpr entry reserved(entry meaning) {
    // The entry came in by value, so only this copy is marked. The nop rows 0F 19 to 0F 1E carry
    // the mark, while 0F 1F does not and remains the one to assemble.
    meaning.is_reserved = true;
    return meaning;
}

// Only the address of the map is kept and its size is lost, so the kind alone tells a reader how
// many slots there are: 256 for two_byte, 8 for the groups and 16 for x87. The map must have
// static storage, or next would dangle.
template <std::size_t Size> constexpr entry escape(x86_escape kind, const std::array<entry, Size>& map) {
    // The mnemonic stays empty here, as it does in an invalid entry. A reader has to look at
    // escape before it takes an empty mnemonic for an invalid opcode.
    return {.escape = kind, .next = map.data()};
}
// Taking group_map rather than any array means that a table of 16 or 256 entries cannot be linked
// under this kind by mistake.
constexpr entry group(const group_map& map) {
    return escape(x86_escape::group, map);
}
// Used only in the register column of the x87 tables. With a memory operand ModRM.rm is part of
// the address and cannot select an instruction.
constexpr entry rm_group(const group_map& map) {
    return escape(x86_escape::rm_group, map);
}

// Each row carries its own opcode, so rows may stand in any order and gaps need no filler.
struct opcode_row {
    std::uint8_t opcode;
    entry meaning;
};

// Expands the rows into a full table of 256 entries. If two rows have the same opcode, the later
// one silently replaces the earlier. The opcode is a single byte, so the index cannot leave the
// table.
constexpr opcode_map by_opcode(std::initializer_list<opcode_row> rows) {
    // The default member values of an entry fill every slot first, so an opcode without a row has
    // no mnemonic and no escape.
    opcode_map map;
    for (const opcode_row& row : rows)
        map[row.opcode] = row.meaning;
    return map;
}

// Holds the two meanings of one ModRM.reg value. Either side may be invalid, and only the register
// side ever leads on to an rm_group.
struct x87_row {
    entry with_memory;
    entry with_register;
};

// Splits the rows into the layout that the x87 escape expects. The position of a row is its
// ModRM.reg value, so a row without instructions must still be written out, or the ones below it
// would move up.
constexpr x87_map by_mod(const x87_row (&rows)[x86_group_size]) {
    x87_map map;
    for (std::size_t reg = 0; reg < x86_group_size; ++reg) {
        // For ModRM.reg 2 the memory form lands in slot 2 and the register form in slot 10. D9 D0
        // has mod 3, reg 2 and rm 0, so it reads slot 10 of x87_d9 and then slot 0 of x87_d9_2,
        // which is fnop.
        map[reg] = rows[reg].with_memory;
        map[x86_group_size + reg] = rows[reg].with_register;
    }
    return map;
}

// clang-format off

// The groups, by ModRM.reg.

constexpr group_map arithmetic(spec to, spec from) {
    // The order is the processor's numbering of the operations and must not change. The same
    // numbers space the rows of the one-byte map 8 apart: sub is slot 5 here and starts at 28
    // there.
    return {op("add", to, from), op("or", to, from),  op("adc", to, from), op("sbb", to, from),
            op("and", to, from), op("sub", to, from), op("xor", to, from), op("cmp", to, from)};
}
constexpr group_map shifts(spec what, spec by) {
    // Slots 4 and 6 have different names, shl and sal, so the text shows which of the two
    // encodings was read.
    return {op("rol", what, by), op("ror", what, by), op("rcl", what, by), op("rcr", what, by),
            op("shl", what, by), op("shr", what, by), op("sal", what, by), op("sar", what, by)};
}

constexpr group_map group_80 = arithmetic(Eb, Ib);
constexpr group_map group_81 = arithmetic(Ev, Iv);
// Differs from group_81 only in the immediate, which is one sign-extended byte. At 32 bits 83 C0
// FF adds FFFFFFFF to eax in 3 bytes, where 81 needs 6.
constexpr group_map group_83 = arithmetic(Ev, sIv);
constexpr group_map group_c0 = shifts(Eb, Ib);
constexpr group_map group_c1 = shifts(Ev, Ib);
// The count is a constant and not in the code: D0 E0 is shl al, 1 in 2 bytes, while the same shift
// through group_c0 takes a third byte for its count.
constexpr group_map group_d0 = shifts(Eb, one);
constexpr group_map group_d1 = shifts(Ev, one);
constexpr group_map group_d2 = shifts(Eb, CL);
constexpr group_map group_d3 = shifts(Ev, CL);
// Only test has an immediate, so the length depends on ModRM.reg: F6 C0 05 is test al, 5 in 3
// bytes, and F6 D0 is not al in 2. The multiplications and divisions name their implied al as
// first operand.
constexpr group_map group_f6{
    op("test", Eb, Ib), invalid,            op("not", Eb),      op("neg", Eb),
    op("mul", AL, Eb),  op("imul", AL, Eb), op("div", AL, Eb),  op("idiv", AL, Eb),
};
constexpr group_map group_f7{
    op("test", Ev, Iv),  op("test", Ev, Iv),  op("not", Ev),       op("neg", Ev),
    op("mul", eAX, Ev),  op("imul", eAX, Ev), op("div", eAX, Ev),  op("idiv", eAX, Ev),
};
constexpr group_map group_fe{
    op("inc", Eb), op("dec", Eb), invalid,       invalid,
    invalid,       invalid,       invalid,       invalid,
};
// Slots 2 and 4 are near and take the offset from a register or memory. Slots 3 and 5 are far and
// read a segment too, so they accept memory only: FF D0 is call eax, but FF D8 has no meaning.
constexpr group_map group_ff{
    op("inc", Ev),  op("dec", Ev),  op("call", Ev), op("call", Mp),
    op("jmp", Ev),  op("jmp", Mp),  op("push", Ev), invalid,
};
constexpr group_map group_0f00{
    op("sldt", Ew), op("str", Ew),  op("lldt", Ew), op("ltr", Ew),
    op("verr", Ew), op("verw", Ew), invalid,        invalid,
};
// The table instructions and invlpg work on memory and show no size. Only smsw and lmsw also
// accept a register, with a word operand at any operand size.
constexpr group_map group_0f01{
    op("sgdt", M),   op("sidt", M),   op("lgdt", M),   op("lidt", M),
    op("smsw", Ew),  invalid,         op("lmsw", Ew),  op("invlpg", M),
};
// In 0F 71 D1 04 the ModRM byte has reg 2 and rm 1, which gives psrlw mm1, 4. Shifts by a count in
// a register or memory have rows of their own in the two-byte map.
constexpr group_map group_0f71{
    invalid,             invalid,             op("psrlw", Nq, Ib), invalid,
    op("psraw", Nq, Ib), invalid,             op("psllw", Nq, Ib), invalid,
};
constexpr group_map group_0f72{
    invalid,             invalid,             op("psrld", Nq, Ib), invalid,
    op("psrad", Nq, Ib), invalid,             op("pslld", Nq, Ib), invalid,
};
constexpr group_map group_0f73{
    invalid,             invalid,             op("psrlq", Nq, Ib), invalid,
    invalid,             invalid,             op("psllq", Nq, Ib), invalid,
};
// The bit number is one immediate byte even when the operand is a dword: 0F BA E0 05 is bt eax, 5.
// The forms with the bit number in a register are separate two-byte opcodes.
constexpr group_map group_0fba{
    invalid,           invalid,           invalid,           invalid,
    op("bt", Ev, Ib),  op("bts", Ev, Ib), op("btr", Ev, Ib), op("btc", Ev, Ib),
};
// The operand is memory only, as its 8 bytes do not fit a general register.
constexpr group_map group_0fc7{
    invalid,             op("cmpxchg8b", Mq), invalid,             invalid,
    invalid,             invalid,             invalid,             invalid,
};

// The x87 instructions that ModRM.rm tells apart.

constexpr group_map x87_d9_2{
    op("fnop"), invalid,    invalid,    invalid,
    invalid,    invalid,    invalid,    invalid,
};
// These eight-entry tables are indexed by the lowest three bits of ModRM: D9 E0 is fchs and D9 E1
// is fabs. They have no explicit operands, as the instructions work on the top of the stack.
constexpr group_map x87_d9_4{
    op("fchs"), op("fabs"), invalid,    invalid,
    op("ftst"), op("fxam"), invalid,    invalid,
};
// Each of these pushes a constant. D9 E8 has rm 0 and is fld1; D9 EE has rm 6 and is fldz.
constexpr group_map x87_d9_5{
    op("fld1"),   op("fldl2t"), op("fldl2e"), op("fldpi"),
    op("fldlg2"), op("fldln2"), op("fldz"),   invalid,
};
constexpr group_map x87_d9_6{
    op("f2xm1"),   op("fyl2x"),   op("fptan"),   op("fpatan"),
    op("fxtract"), op("fprem1"),  op("fdecstp"), op("fincstp"),
};
constexpr group_map x87_d9_7{
    op("fprem"),   op("fyl2xp1"), op("fsqrt"),   op("fsincos"),
    op("frndint"), op("fscale"),  op("fsin"),    op("fcos"),
};
// Just one value of ModRM.rm is defined here: DA E9 is fucompp. The other seven must stay invalid
// and not fall back to a form with st(i).
constexpr group_map x87_da_5{
    invalid,       op("fucompp"), invalid,       invalid,
    invalid,       invalid,       invalid,       invalid,
};
constexpr group_map x87_db_4{
    invalid,     invalid,     op("fclex"), op("finit"),
    invalid,     invalid,     invalid,     invalid,
};
constexpr group_map x87_de_3{
    invalid,      op("fcompp"), invalid,      invalid,
    invalid,      invalid,      invalid,      invalid,
};
// The only x87 instruction here with a general register: DF E0 stores the status word in ax. Its
// memory form is in slot 7 of x87_dd.
constexpr group_map x87_df_4{
    op("fstsw", AX), invalid,         invalid,         invalid,
    invalid,         invalid,         invalid,         invalid,
};

// The x87 escapes. A row is one value of ModRM.reg: with a memory operand, and with ModRM.mod 3.

constexpr x87_map x87_d8 = by_mod({
    {op("fadd", Ms),      op("fadd", ST, STi)},
    {op("fmul", Ms),      op("fmul", ST, STi)},
    {op("fcom", Ms),      op("fcom", STi)},
    {op("fcomp", Ms),     op("fcomp", STi)},
    {op("fsub", Ms),      op("fsub", ST, STi)},
    {op("fsubr", Ms),     op("fsubr", ST, STi)},
    {op("fdiv", Ms),      op("fdiv", ST, STi)},
    {op("fdivr", Ms),     op("fdivr", ST, STi)},
});
// From slot 4 on, the two columns have nothing in common: the memory side loads and stores the
// environment and the control word, while the register side goes on to tables by ModRM.rm.
constexpr x87_map x87_d9 = by_mod({
    {op("fld", Ms),       op("fld", STi)},
    {invalid,             op("fxch", STi)},
    {op("fst", Ms),       rm_group(x87_d9_2)},
    {op("fstp", Ms),      invalid},
    {op("fldenv", M),     rm_group(x87_d9_4)},
    {op("fldcw", Mw),     rm_group(x87_d9_5)},
    {op("fstenv", M),     rm_group(x87_d9_6)},
    {op("fstcw", Mw),     rm_group(x87_d9_7)},
});
// The memory operands are 32-bit integers, hence Md and not Ms, while the register side holds
// conditional moves that write st.
constexpr x87_map x87_da = by_mod({
    {op("fiadd", Md),     op("fcmovb", ST, STi)},
    {op("fimul", Md),     op("fcmove", ST, STi)},
    {op("ficom", Md),     op("fcmovbe", ST, STi)},
    {op("ficomp", Md),    op("fcmovu", ST, STi)},
    {op("fisub", Md),     invalid},
    {op("fisubr", Md),    rm_group(x87_da_5)},
    {op("fidiv", Md),     invalid},
    {op("fidivr", Md),    invalid},
});
// Memory operands come in two kinds: slots 0, 2 and 3 use 32-bit integers, and slots 5 and 7 use
// 10-byte floats.
constexpr x87_map x87_db = by_mod({
    {op("fild", Md),      op("fcmovnb", ST, STi)},
    {invalid,             op("fcmovne", ST, STi)},
    {op("fist", Md),      op("fcmovnbe", ST, STi)},
    {op("fistp", Md),     op("fcmovnu", ST, STi)},
    {invalid,             rm_group(x87_db_4)},
    {op("fld", Mt),       op("fucomi", ST, STi)},
    {invalid,             op("fcomi", ST, STi)},
    {op("fstp", Mt),      invalid},
});
// On the register side the destination is st(i), and the plain and reversed names trade places
// against the memory side in slots 4 to 7. DC with slot 4 is fsub for memory, but DC E1 is fsubr
// st(1), st. This is how the processor encodes them, so the columns must not be aligned.
constexpr x87_map x87_dc = by_mod({
    {op("fadd", Ml),      op("fadd", STi, ST)},
    {op("fmul", Ml),      op("fmul", STi, ST)},
    {op("fcom", Ml),      invalid},
    {op("fcomp", Ml),     invalid},
    {op("fsub", Ml),      op("fsubr", STi, ST)},
    {op("fsubr", Ml),     op("fsub", STi, ST)},
    {op("fdiv", Ml),      op("fdivr", STi, ST)},
    {op("fdivr", Ml),     op("fdiv", STi, ST)},
});
// Slots 4 and 6 transfer the whole state and show no size, while the status word in slot 7 is 2
// bytes.
constexpr x87_map x87_dd = by_mod({
    {op("fld", Ml),       op("ffree", STi)},
    {invalid,             invalid},
    {op("fst", Ml),       op("fst", STi)},
    {op("fstp", Ml),      op("fstp", STi)},
    {op("frstor", M),     op("fucom", STi)},
    {invalid,             op("fucomp", STi)},
    {op("fsave", M),      invalid},
    {op("fstsw", Mw),     invalid},
});
// The popping forms swap plain and reversed names in slots 4 to 7 in the same way as x87_dc: DE E9
// has reg 5 and is fsubp st(1), st.
constexpr x87_map x87_de = by_mod({
    {op("fiadd", Mw),     op("faddp", STi, ST)},
    {op("fimul", Mw),     op("fmulp", STi, ST)},
    {op("ficom", Mw),     invalid},
    {op("ficomp", Mw),    rm_group(x87_de_3)},
    {op("fisub", Mw),     op("fsubrp", STi, ST)},
    {op("fisubr", Mw),    op("fsubp", STi, ST)},
    {op("fidiv", Mw),     op("fdivrp", STi, ST)},
    {op("fidivr", Mw),    op("fdivp", STi, ST)},
});
// The same mnemonic appears at two sizes: fild is a word in slot 0 and a qword in slot 5, and
// fistp likewise in slots 3 and 7. The packed decimals of fbld and fbstp show no size.
constexpr x87_map x87_df = by_mod({
    {op("fild", Mw),      invalid},
    {invalid,             invalid},
    {op("fist", Mw),      invalid},
    {op("fistp", Mw),     invalid},
    {op("fbld", M),       rm_group(x87_df_4)},
    {op("fild", Mq),      op("fucomip", ST, STi)},
    {op("fbstp", M),      op("fcomip", ST, STi)},
    {op("fistp", Mq),     invalid},
});

// The opcodes after 0F.

constexpr opcode_map two_byte_map = by_opcode({
    {0x00, group(group_0f00)},
    {0x01, group(group_0f01)},
    {0x02, op("lar", Gv, Ew)},
    {0x03, op("lsl", Gv, Ew)},
    {0x06, op("clts")},
    {0x08, op("invd")},
    {0x09, op("wbinvd")},
    {0x0b, op("ud2")},
    {0x0d, op("prefetch", Mb)},
    {0x0e, op("femms")},

    // The hint NOPs, with any ModRM.reg. Beside them, 0F 18 is the prefetch of SSE, which the maps leave out.
    {0x19, reserved(op("nop", Ev))},
    {0x1a, reserved(op("nop", Ev))},
    {0x1b, reserved(op("nop", Ev))},
    {0x1c, reserved(op("nop", Ev))},
    {0x1d, reserved(op("nop", Ev))},
    {0x1e, reserved(op("nop", Ev))},
    {0x1f, op("nop", Ev)},

    {0x20, op("mov", Rd, Cd)},
    {0x21, op("mov", Rd, Dd)},
    {0x22, op("mov", Cd, Rd)},
    {0x23, op("mov", Dd, Rd)},
    {0x24, op("mov", Rd, Td)},
    {0x26, op("mov", Td, Rd)},

    {0x30, op("wrmsr")},
    {0x31, op("rdtsc")},
    {0x32, op("rdmsr")},
    {0x33, op("rdpmc")},
    {0x34, op("sysenter")},
    {0x35, op("sysexit")},

    {0x40, op("cmovo", Gv, Ev)},
    {0x41, op("cmovno", Gv, Ev)},
    {0x42, op("cmovc", Gv, Ev)},
    {0x43, op("cmovnc", Gv, Ev)},
    {0x44, op("cmovz", Gv, Ev)},
    {0x45, op("cmovnz", Gv, Ev)},
    {0x46, op("cmovna", Gv, Ev)},
    {0x47, op("cmova", Gv, Ev)},
    {0x48, op("cmovs", Gv, Ev)},
    {0x49, op("cmovns", Gv, Ev)},
    {0x4a, op("cmovp", Gv, Ev)},
    {0x4b, op("cmovnp", Gv, Ev)},
    {0x4c, op("cmovl", Gv, Ev)},
    {0x4d, op("cmovnl", Gv, Ev)},
    {0x4e, op("cmovng", Gv, Ev)},
    {0x4f, op("cmovg", Gv, Ev)},

    {0x60, op("punpcklbw", Pq, Qd)},
    {0x61, op("punpcklwd", Pq, Qd)},
    {0x62, op("punpckldq", Pq, Qd)},
    {0x63, op("packsswb", Pq, Qq)},
    {0x64, op("pcmpgtb", Pq, Qq)},
    {0x65, op("pcmpgtw", Pq, Qq)},
    {0x66, op("pcmpgtd", Pq, Qq)},
    {0x67, op("packuswb", Pq, Qq)},
    {0x68, op("punpckhbw", Pq, Qq)},
    {0x69, op("punpckhwd", Pq, Qq)},
    {0x6a, op("punpckhdq", Pq, Qq)},
    {0x6b, op("packssdw", Pq, Qq)},
    {0x6e, op("movd", Pq, Ed)},
    {0x6f, op("movq", Pq, Qq)},

    {0x71, group(group_0f71)},
    {0x72, group(group_0f72)},
    {0x73, group(group_0f73)},
    {0x74, op("pcmpeqb", Pq, Qq)},
    {0x75, op("pcmpeqw", Pq, Qq)},
    {0x76, op("pcmpeqd", Pq, Qq)},
    {0x77, op("emms")},
    {0x7e, op("movd", Ed, Pq)},
    {0x7f, op("movq", Qq, Pq)},

    {0x80, op("jo", Jv)},
    {0x81, op("jno", Jv)},
    {0x82, op("jc", Jv)},
    {0x83, op("jnc", Jv)},
    {0x84, op("jz", Jv)},
    {0x85, op("jnz", Jv)},
    {0x86, op("jna", Jv)},
    {0x87, op("ja", Jv)},
    {0x88, op("js", Jv)},
    {0x89, op("jns", Jv)},
    {0x8a, op("jpe", Jv)},
    {0x8b, op("jpo", Jv)},
    {0x8c, op("jl", Jv)},
    {0x8d, op("jnl", Jv)},
    {0x8e, op("jng", Jv)},
    {0x8f, op("jg", Jv)},

    {0x90, op("seto", Eb)},
    {0x91, op("setno", Eb)},
    {0x92, op("setc", Eb)},
    {0x93, op("setnc", Eb)},
    {0x94, op("setz", Eb)},
    {0x95, op("setnz", Eb)},
    {0x96, op("setna", Eb)},
    {0x97, op("seta", Eb)},
    {0x98, op("sets", Eb)},
    {0x99, op("setns", Eb)},
    {0x9a, op("setpe", Eb)},
    {0x9b, op("setpo", Eb)},
    {0x9c, op("setl", Eb)},
    {0x9d, op("setnl", Eb)},
    {0x9e, op("setng", Eb)},
    {0x9f, op("setg", Eb)},

    {0xa0, op("push", FS)},
    {0xa1, op("pop", FS)},
    {0xa2, op("cpuid")},
    {0xa3, op("bt", Ev, Gv)},
    {0xa4, op("shld", Ev, Gv, Ib)},
    {0xa5, op("shld", Ev, Gv, CL)},
    {0xa8, op("push", GS)},
    {0xa9, op("pop", GS)},
    {0xaa, op("rsm")},
    {0xab, op("bts", Ev, Gv)},
    {0xac, op("shrd", Ev, Gv, Ib)},
    {0xad, op("shrd", Ev, Gv, CL)},
    {0xaf, op("imul", Gv, Ev)},

    {0xb0, op("cmpxchg", Eb, Gb)},
    {0xb1, op("cmpxchg", Ev, Gv)},
    {0xb2, op("lss", Gv, Mp)},
    {0xb3, op("btr", Ev, Gv)},
    {0xb4, op("lfs", Gv, Mp)},
    {0xb5, op("lgs", Gv, Mp)},
    {0xb6, op("movzx", Gv, Eb)},
    {0xb7, op("movzx", Gv, Ew)},
    {0xb9, op("ud2")},
    {0xba, group(group_0fba)},
    {0xbb, op("btc", Ev, Gv)},
    {0xbc, op("bsf", Gv, Ev)},
    {0xbd, op("bsr", Gv, Ev)},
    {0xbe, op("movsx", Gv, Eb)},
    {0xbf, op("movsx", Gv, Ew)},

    {0xc0, op("xadd", Eb, Gb)},
    {0xc1, op("xadd", Ev, Gv)},
    {0xc7, group(group_0fc7)},
    {0xc8, op("bswap", eAX)},
    {0xc9, op("bswap", eCX)},
    {0xca, op("bswap", eDX)},
    {0xcb, op("bswap", eBX)},
    {0xcc, op("bswap", eSP)},
    {0xcd, op("bswap", eBP)},
    {0xce, op("bswap", eSI)},
    {0xcf, op("bswap", eDI)},

    {0xd1, op("psrlw", Pq, Qq)},
    {0xd2, op("psrld", Pq, Qq)},
    {0xd3, op("psrlq", Pq, Qq)},
    {0xd5, op("pmullw", Pq, Qq)},
    {0xd8, op("psubusb", Pq, Qq)},
    {0xd9, op("psubusw", Pq, Qq)},
    {0xdb, op("pand", Pq, Qq)},
    {0xdc, op("paddusb", Pq, Qq)},
    {0xdd, op("paddusw", Pq, Qq)},
    {0xdf, op("pandn", Pq, Qq)},

    {0xe1, op("psraw", Pq, Qq)},
    {0xe2, op("psrad", Pq, Qq)},
    {0xe5, op("pmulhw", Pq, Qq)},
    {0xe8, op("psubsb", Pq, Qq)},
    {0xe9, op("psubsw", Pq, Qq)},
    {0xeb, op("por", Pq, Qq)},
    {0xec, op("paddsb", Pq, Qq)},
    {0xed, op("paddsw", Pq, Qq)},
    {0xef, op("pxor", Pq, Qq)},

    {0xf1, op("psllw", Pq, Qq)},
    {0xf2, op("pslld", Pq, Qq)},
    {0xf3, op("psllq", Pq, Qq)},
    {0xf5, op("pmaddwd", Pq, Qq)},
    {0xf8, op("psubb", Pq, Qq)},
    {0xf9, op("psubw", Pq, Qq)},
    {0xfa, op("psubd", Pq, Qq)},
    {0xfc, op("paddb", Pq, Qq)},
    {0xfd, op("paddw", Pq, Qq)},
    {0xfe, op("paddd", Pq, Qq)},
});

} // namespace

// A constexpr variable would normally be private to its source file. This one is visible to others
// because the included header declares it extern first. One row covers both operand sizes: with
// eAX and Iv, opcode 05 is add ax with 2 bytes of immediate or add eax with 4. Slot 90 breaks the
// pattern of the xchg rows after it, since exchanging eAX with itself is nop.
constexpr opcode_map x86_one_byte_map = by_opcode({
    {0x00, op("add", Eb, Gb)},
    {0x01, op("add", Ev, Gv)},
    {0x02, op("add", Gb, Eb)},
    {0x03, op("add", Gv, Ev)},
    {0x04, op("add", AL, Ib)},
    {0x05, op("add", eAX, Iv)},
    {0x06, op("push", ES)},
    {0x07, op("pop", ES)},
    {0x08, op("or", Eb, Gb)},
    {0x09, op("or", Ev, Gv)},
    {0x0a, op("or", Gb, Eb)},
    {0x0b, op("or", Gv, Ev)},
    {0x0c, op("or", AL, Ib)},
    {0x0d, op("or", eAX, Iv)},
    {0x0e, op("push", CS)},
    {0x0f, escape(x86_escape::two_byte, two_byte_map)},

    {0x10, op("adc", Eb, Gb)},
    {0x11, op("adc", Ev, Gv)},
    {0x12, op("adc", Gb, Eb)},
    {0x13, op("adc", Gv, Ev)},
    {0x14, op("adc", AL, Ib)},
    {0x15, op("adc", eAX, Iv)},
    {0x16, op("push", SS)},
    {0x17, op("pop", SS)},
    {0x18, op("sbb", Eb, Gb)},
    {0x19, op("sbb", Ev, Gv)},
    {0x1a, op("sbb", Gb, Eb)},
    {0x1b, op("sbb", Gv, Ev)},
    {0x1c, op("sbb", AL, Ib)},
    {0x1d, op("sbb", eAX, Iv)},
    {0x1e, op("push", DS)},
    {0x1f, op("pop", DS)},

    {0x20, op("and", Eb, Gb)},
    {0x21, op("and", Ev, Gv)},
    {0x22, op("and", Gb, Eb)},
    {0x23, op("and", Gv, Ev)},
    {0x24, op("and", AL, Ib)},
    {0x25, op("and", eAX, Iv)},
    {0x27, op("daa")},
    {0x28, op("sub", Eb, Gb)},
    {0x29, op("sub", Ev, Gv)},
    {0x2a, op("sub", Gb, Eb)},
    {0x2b, op("sub", Gv, Ev)},
    {0x2c, op("sub", AL, Ib)},
    {0x2d, op("sub", eAX, Iv)},
    {0x2f, op("das")},

    {0x30, op("xor", Eb, Gb)},
    {0x31, op("xor", Ev, Gv)},
    {0x32, op("xor", Gb, Eb)},
    {0x33, op("xor", Gv, Ev)},
    {0x34, op("xor", AL, Ib)},
    {0x35, op("xor", eAX, Iv)},
    {0x37, op("aaa")},
    {0x38, op("cmp", Eb, Gb)},
    {0x39, op("cmp", Ev, Gv)},
    {0x3a, op("cmp", Gb, Eb)},
    {0x3b, op("cmp", Gv, Ev)},
    {0x3c, op("cmp", AL, Ib)},
    {0x3d, op("cmp", eAX, Iv)},
    {0x3f, op("aas")},

    {0x40, op("inc", eAX)},
    {0x41, op("inc", eCX)},
    {0x42, op("inc", eDX)},
    {0x43, op("inc", eBX)},
    {0x44, op("inc", eSP)},
    {0x45, op("inc", eBP)},
    {0x46, op("inc", eSI)},
    {0x47, op("inc", eDI)},
    {0x48, op("dec", eAX)},
    {0x49, op("dec", eCX)},
    {0x4a, op("dec", eDX)},
    {0x4b, op("dec", eBX)},
    {0x4c, op("dec", eSP)},
    {0x4d, op("dec", eBP)},
    {0x4e, op("dec", eSI)},
    {0x4f, op("dec", eDI)},

    {0x50, op("push", eAX)},
    {0x51, op("push", eCX)},
    {0x52, op("push", eDX)},
    {0x53, op("push", eBX)},
    {0x54, op("push", eSP)},
    {0x55, op("push", eBP)},
    {0x56, op("push", eSI)},
    {0x57, op("push", eDI)},
    {0x58, op("pop", eAX)},
    {0x59, op("pop", eCX)},
    {0x5a, op("pop", eDX)},
    {0x5b, op("pop", eBX)},
    {0x5c, op("pop", eSP)},
    {0x5d, op("pop", eBP)},
    {0x5e, op("pop", eSI)},
    {0x5f, op("pop", eDI)},

    {0x60, op("pusha")},
    {0x61, op("popa")},
    {0x62, op("bound", Gv, Mq)},
    {0x63, op("arpl", Ew, Gw)},
    {0x68, op("push", Iv)},
    {0x69, op("imul", Gv, Ev, Iv)},
    {0x6a, op("push", sIv)},
    {0x6b, op("imul", Gv, Ev, sIv)},
    {0x6c, op("insb")},
    {0x6d, op("ins%c")},
    {0x6e, op("outsb")},
    {0x6f, op("outs%c")},

    {0x70, op("jo", Jb)},
    {0x71, op("jno", Jb)},
    {0x72, op("jc", Jb)},
    {0x73, op("jnc", Jb)},
    {0x74, op("jz", Jb)},
    {0x75, op("jnz", Jb)},
    {0x76, op("jna", Jb)},
    {0x77, op("ja", Jb)},
    {0x78, op("js", Jb)},
    {0x79, op("jns", Jb)},
    {0x7a, op("jp", Jb)},
    {0x7b, op("jnp", Jb)},
    {0x7c, op("jl", Jb)},
    {0x7d, op("jnl", Jb)},
    {0x7e, op("jng", Jb)},
    {0x7f, op("jg", Jb)},

    {0x80, group(group_80)},
    {0x81, group(group_81)},
    {0x83, group(group_83)},
    {0x84, op("test", Eb, Gb)},
    {0x85, op("test", Ev, Gv)},
    {0x86, op("xchg", Eb, Gb)},
    {0x87, op("xchg", Ev, Gv)},
    {0x88, op("mov", Eb, Gb)},
    {0x89, op("mov", Ev, Gv)},
    {0x8a, op("mov", Gb, Eb)},
    {0x8b, op("mov", Gv, Ev)},
    {0x8c, op("mov", Ew, Sw)},
    {0x8d, op("lea", Gv, M)},
    {0x8e, op("mov", Sw, Ew)},
    {0x8f, op("pop", Ev)},

    {0x90, op("nop")},
    {0x91, op("xchg", eCX, eAX)},
    {0x92, op("xchg", eDX, eAX)},
    {0x93, op("xchg", eBX, eAX)},
    {0x94, op("xchg", eSP, eAX)},
    {0x95, op("xchg", eBP, eAX)},
    {0x96, op("xchg", eSI, eAX)},
    {0x97, op("xchg", eDI, eAX)},
    {0x98, op("cbw")},
    {0x99, op("cwd")},
    {0x9a, op("call", Ap)},
    {0x9b, op("fwait")},
    {0x9c, op("pushf%c")},
    {0x9d, op("popf%c")},
    {0x9e, op("sahf")},
    {0x9f, op("lahf")},

    {0xa0, op("mov", AL, Ob)},
    {0xa1, op("mov", eAX, Ov)},
    {0xa2, op("mov", Ob, AL)},
    {0xa3, op("mov", Ov, eAX)},
    {0xa4, op("movsb")},
    {0xa5, op("movs%c")},
    {0xa6, op("cmpsb")},
    {0xa7, op("cmps%c")},
    {0xa8, op("test", AL, Ib)},
    {0xa9, op("test", eAX, Iv)},
    {0xaa, op("stosb")},
    {0xab, op("stos%c")},
    {0xac, op("lodsb")},
    {0xad, op("lods%c")},
    {0xae, op("scasb")},
    {0xaf, op("scas%c")},

    {0xb0, op("mov", AL, Ib)},
    {0xb1, op("mov", CL, Ib)},
    {0xb2, op("mov", DL, Ib)},
    {0xb3, op("mov", BL, Ib)},
    {0xb4, op("mov", AH, Ib)},
    {0xb5, op("mov", CH, Ib)},
    {0xb6, op("mov", DH, Ib)},
    {0xb7, op("mov", BH, Ib)},
    {0xb8, op("mov", eAX, Iv)},
    {0xb9, op("mov", eCX, Iv)},
    {0xba, op("mov", eDX, Iv)},
    {0xbb, op("mov", eBX, Iv)},
    {0xbc, op("mov", eSP, Iv)},
    {0xbd, op("mov", eBP, Iv)},
    {0xbe, op("mov", eSI, Iv)},
    {0xbf, op("mov", eDI, Iv)},

    {0xc0, group(group_c0)},
    {0xc1, group(group_c1)},
    {0xc2, op("ret", Iw)},
    {0xc3, op("ret")},
    {0xc4, op("les", Gv, Mp)},
    {0xc5, op("lds", Gv, Mp)},
    {0xc6, op("mov", Eb, Ib)},
    {0xc7, op("mov", Ev, Iv)},
    {0xc8, op("enter", Iw, Ib)},
    {0xc9, op("leave")},
    {0xca, op("retf", Iw)},
    {0xcb, op("retf")},
    {0xcc, op("int", three)},
    {0xcd, op("int", Ib)},
    {0xce, op("into")},
    {0xcf, op("iret%c")},

    {0xd0, group(group_d0)},
    {0xd1, group(group_d1)},
    {0xd2, group(group_d2)},
    {0xd3, group(group_d3)},
    {0xd4, op("aam", Ib)},
    {0xd5, op("aad", Ib)},
    {0xd6, op("setalc")},
    {0xd7, op("xlat")},
    {0xd8, escape(x86_escape::x87, x87_d8)},
    {0xd9, escape(x86_escape::x87, x87_d9)},
    {0xda, escape(x86_escape::x87, x87_da)},
    {0xdb, escape(x86_escape::x87, x87_db)},
    {0xdc, escape(x86_escape::x87, x87_dc)},
    {0xdd, escape(x86_escape::x87, x87_dd)},
    {0xde, escape(x86_escape::x87, x87_de)},
    {0xdf, escape(x86_escape::x87, x87_df)},

    {0xe0, op("loopnz", Jb)},
    {0xe1, op("loopz", Jb)},
    {0xe2, op("loop", Jb)},
    {0xe3, op("jcxz", Jb)},
    {0xe4, op("in", AL, Ib)},
    {0xe5, op("in", eAX, Ib)},
    {0xe6, op("out", Ib, AL)},
    {0xe7, op("out", Ib, eAX)},
    {0xe8, op("call", Jv)},
    {0xe9, op("jmp", Jv)},
    {0xea, op("jmp", Ap)},
    {0xeb, op("jmp", Jb)},
    {0xec, op("in", AL, DX)},
    {0xed, op("in", eAX, DX)},
    {0xee, op("out", DX, AL)},
    {0xef, op("out", DX, eAX)},

    {0xf1, op("smi")},
    {0xf4, op("hlt")},
    {0xf5, op("cmc")},
    {0xf6, group(group_f6)},
    {0xf7, group(group_f7)},
    {0xf8, op("clc")},
    {0xf9, op("stc")},
    {0xfa, op("cli")},
    {0xfb, op("sti")},
    {0xfc, op("cld")},
    {0xfd, op("std")},
    {0xfe, group(group_fe)},
    {0xff, group(group_ff)},
});

// clang-format on

} // namespace zq
