#include "asm/alpha/alpha_opcodes.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace zq {
namespace {

using enum alpha_class;

// The qualifiers of a floating-point instruction are a trapping mode and a rounding mode, each with its own bits in
// the function code. An instruction exists in every combination of the modes it allows.
struct qualifier {
    std::uint32_t bits;
    std::string_view letters;
};

// clang-format off
constexpr qualifier unqualified[]    = {{0x000, ""}};
constexpr qualifier vax_rounding[]   = {{0x000, "c"}, {0x080, ""}};
constexpr qualifier ieee_rounding[]  = {{0x000, "c"}, {0x040, "m"}, {0x080, ""}, {0x0C0, "d"}};
constexpr qualifier vax_underflow[]  = {{0x000, ""}, {0x100, "u"}, {0x400, "s"}, {0x500, "su"}};
constexpr qualifier vax_overflow[]   = {{0x000, ""}, {0x100, "v"}, {0x400, "s"}, {0x500, "sv"}};
constexpr qualifier ieee_underflow[] = {{0x000, ""}, {0x100, "u"}, {0x500, "su"}, {0x700, "sui"}};
constexpr qualifier ieee_overflow[]  = {{0x000, ""}, {0x100, "v"}, {0x500, "sv"}, {0x700, "svi"}};
constexpr qualifier ieee_inexact[]   = {{0x000, ""}, {0x700, "sui"}};
constexpr qualifier ieee_compare[]   = {{0x000, ""}, {0x500, "su"}};
constexpr qualifier software[]       = {{0x000, ""}, {0x400, "s"}};
// clang-format on

struct row {
    std::uint32_t code;
    std::string_view mnemonic;
    std::span<const qualifier> trapping = unqualified;
    std::span<const qualifier> rounding = unqualified;
};

// clang-format off
constexpr row arithmetic[] = {
    {0x00, "addl"}, {0x02, "s4addl"}, {0x09, "subl"}, {0x0B, "s4subl"}, {0x0F, "cmpbge"}, {0x12, "s8addl"},
    {0x1B, "s8subl"}, {0x1D, "cmpult"}, {0x20, "addq"}, {0x22, "s4addq"}, {0x29, "subq"}, {0x2B, "s4subq"},
    {0x2D, "cmpeq"}, {0x32, "s8addq"}, {0x3B, "s8subq"}, {0x3D, "cmpule"}, {0x40, "addl/v"}, {0x49, "subl/v"},
    {0x4D, "cmplt"}, {0x60, "addq/v"}, {0x69, "subq/v"}, {0x6D, "cmple"},
};
constexpr row logical[] = {
    {0x00, "and"}, {0x08, "bic"}, {0x14, "cmovlbs"}, {0x16, "cmovlbc"}, {0x20, "bis"}, {0x24, "cmoveq"},
    {0x26, "cmovne"}, {0x28, "ornot"}, {0x40, "xor"}, {0x44, "cmovlt"}, {0x46, "cmovge"}, {0x48, "eqv"},
    {0x61, "amask"}, {0x64, "cmovle"}, {0x66, "cmovgt"}, {0x6C, "implver"},
};
constexpr row shifts[] = {
    {0x02, "mskbl"}, {0x06, "extbl"}, {0x0B, "insbl"}, {0x12, "mskwl"}, {0x16, "extwl"}, {0x1B, "inswl"},
    {0x22, "mskll"}, {0x26, "extll"}, {0x2B, "insll"}, {0x30, "zap"}, {0x31, "zapnot"}, {0x32, "mskql"},
    {0x34, "srl"}, {0x36, "extql"}, {0x39, "sll"}, {0x3B, "insql"}, {0x3C, "sra"}, {0x52, "mskwh"}, {0x57, "inswh"},
    {0x5A, "extwh"}, {0x62, "msklh"}, {0x67, "inslh"}, {0x6A, "extlh"}, {0x72, "mskqh"}, {0x77, "insqh"},
    {0x7A, "extqh"},
};
constexpr row multiplications[] = {{0x00, "mull"}, {0x20, "mulq"}, {0x30, "umulh"}, {0x40, "mull/v"}, {0x60, "mulq/v"}};
constexpr row moves_to_floating[] = {{0x004, "itofs"}, {0x014, "itoff"}, {0x024, "itoft"}};
constexpr row square_roots[] = {
    {0x0A, "sqrtf", vax_underflow, vax_rounding}, {0x0B, "sqrts", ieee_underflow, ieee_rounding},
    {0x2A, "sqrtg", vax_underflow, vax_rounding}, {0x2B, "sqrtt", ieee_underflow, ieee_rounding},
};
constexpr row vax_floating[] = {
    {0x00, "addf", vax_underflow, vax_rounding},  {0x01, "subf", vax_underflow, vax_rounding},
    {0x02, "mulf", vax_underflow, vax_rounding},  {0x03, "divf", vax_underflow, vax_rounding},
    {0x20, "addg", vax_underflow, vax_rounding},  {0x21, "subg", vax_underflow, vax_rounding},
    {0x22, "mulg", vax_underflow, vax_rounding},  {0x23, "divg", vax_underflow, vax_rounding},
    {0x1E, "cvtdg", vax_underflow, vax_rounding}, {0x2C, "cvtgf", vax_underflow, vax_rounding},
    {0x2D, "cvtgd", vax_underflow, vax_rounding}, {0x2F, "cvtgq", vax_overflow, vax_rounding},
    {0x3C, "cvtqf", unqualified, vax_rounding},   {0x3E, "cvtqg", unqualified, vax_rounding},
    {0xA5, "cmpgeq", software}, {0xA6, "cmpglt", software}, {0xA7, "cmpgle", software},
};
constexpr row ieee_floating[] = {
    {0x00, "adds", ieee_underflow, ieee_rounding},  {0x01, "subs", ieee_underflow, ieee_rounding},
    {0x02, "muls", ieee_underflow, ieee_rounding},  {0x03, "divs", ieee_underflow, ieee_rounding},
    {0x20, "addt", ieee_underflow, ieee_rounding},  {0x21, "subt", ieee_underflow, ieee_rounding},
    {0x22, "mult", ieee_underflow, ieee_rounding},  {0x23, "divt", ieee_underflow, ieee_rounding},
    {0x2C, "cvtts", ieee_underflow, ieee_rounding}, {0x2F, "cvttq", ieee_overflow, ieee_rounding},
    {0x3C, "cvtqs", ieee_inexact, ieee_rounding},   {0x3E, "cvtqt", ieee_inexact, ieee_rounding},
    {0xA4, "cmptun", ieee_compare}, {0xA5, "cmpteq", ieee_compare}, {0xA6, "cmptlt", ieee_compare},
    {0xA7, "cmptle", ieee_compare}, {0x2AC, "cvtst", software},
};
constexpr row floating_miscellany[] = {
    {0x010, "cvtlq"}, {0x020, "cpys"}, {0x021, "cpysn"}, {0x022, "cpyse"}, {0x024, "mt_fpcr"}, {0x025, "mf_fpcr"},
    {0x02A, "fcmoveq"}, {0x02B, "fcmovne"}, {0x02C, "fcmovlt"}, {0x02D, "fcmovge"}, {0x02E, "fcmovle"},
    {0x02F, "fcmovgt"}, {0x030, "cvtql"}, {0x130, "cvtql/v"}, {0x530, "cvtql/sv"},
};
constexpr row miscellany[] = {
    {0x0000, "trapb"}, {0x0400, "excb"}, {0x4000, "mb"}, {0x4400, "wmb"}, {0x8000, "fetch"}, {0xA000, "fetch_m"},
    {0xC000, "rpcc"},
};
constexpr row flag_and_cache_control[] = {{0xE000, "rc"}, {0xE800, "ecb"}, {0xF000, "rs"}, {0xF800, "wh64"}};
constexpr row jumps[] = {{0, "jmp"}, {1, "jsr"}, {2, "ret"}, {3, "jsr_co"}};
constexpr row extensions[] = {
    {0x00, "sextb"}, {0x01, "sextw"}, {0x30, "ctpop"}, {0x31, "perr"}, {0x32, "ctlz"}, {0x33, "cttz"},
    {0x34, "unpkbw"}, {0x35, "unpkbl"}, {0x36, "pkwb"}, {0x37, "pklb"}, {0x38, "minsb8"}, {0x39, "minsw4"},
    {0x3A, "minub8"}, {0x3B, "minuw4"}, {0x3C, "maxub8"}, {0x3D, "maxuw4"}, {0x3E, "maxsb8"}, {0x3F, "maxsw4"},
};
constexpr row moves_to_integer[] = {{0x70, "ftoit"}, {0x78, "ftois"}};
// clang-format on

struct function_field {
    int shift = 0;
    std::uint32_t mask = 0;
};

constexpr function_field bits_5_to_11{5, 0x7F};
constexpr function_field bits_5_to_15{5, 0x7FF};
constexpr function_field bits_0_to_15{0, 0xFFFF};
constexpr function_field bits_14_to_15{14, 0x3};

struct function_group {
    std::uint32_t opcode;
    function_field field;
    alpha_class layout;
    std::span<const row> rows;
};

constexpr function_group function_groups[] = {
    {0x10, bits_5_to_11, integer_operate, arithmetic},
    {0x11, bits_5_to_11, integer_operate, logical},
    {0x12, bits_5_to_11, integer_operate, shifts},
    {0x13, bits_5_to_11, integer_operate, multiplications},
    {0x14, bits_5_to_15, integer_to_floating, moves_to_floating},
    {0x14, bits_5_to_15, data, square_roots},
    {0x15, bits_5_to_15, floating_operate, vax_floating},
    {0x16, bits_5_to_15, floating_operate, ieee_floating},
    {0x17, bits_5_to_15, floating_operate, floating_miscellany},
    {0x18, bits_0_to_15, integer_memory, miscellany},
    {0x18, bits_0_to_15, data, flag_and_cache_control},
    {0x1A, bits_14_to_15, jump, jumps},
    {0x1C, bits_5_to_11, integer_operate, extensions},
    {0x1C, bits_5_to_11, floating_to_integer, moves_to_integer},
};

// The major opcodes that are one instruction each. 01-07 are reserved; 19, 1B and 1D-1F belong to PALcode.
// clang-format off
constexpr row pal_calls[] = {{0x00, "call_pal"}};
constexpr row integer_accesses[] = {
    {0x08, "lda"}, {0x09, "ldah"}, {0x0A, "ldbu"}, {0x0B, "ldq_u"}, {0x0C, "ldwu"}, {0x0D, "stw"}, {0x0E, "stb"},
    {0x0F, "stq_u"}, {0x28, "ldl"}, {0x29, "ldq"}, {0x2A, "ldl_l"}, {0x2B, "ldq_l"}, {0x2C, "stl"}, {0x2D, "stq"},
    {0x2E, "stl_c"}, {0x2F, "stq_c"},
};
constexpr row floating_accesses[] = {
    {0x20, "ldf"}, {0x21, "ldg"}, {0x22, "lds"}, {0x23, "ldt"}, {0x24, "stf"}, {0x25, "stg"}, {0x26, "sts"},
    {0x27, "stt"},
};
constexpr row integer_branches[] = {
    {0x30, "br"}, {0x34, "bsr"}, {0x38, "blbc"}, {0x39, "beq"}, {0x3A, "blt"}, {0x3B, "ble"}, {0x3C, "blbs"},
    {0x3D, "bne"}, {0x3E, "bge"}, {0x3F, "bgt"},
};
constexpr row floating_branches[] = {
    {0x31, "fbeq"}, {0x32, "fblt"}, {0x33, "fble"}, {0x35, "fbne"}, {0x36, "fbge"}, {0x37, "fbgt"},
};

constexpr std::string_view register_names[alpha_literal + 1] = {
    "v0",  "t0",  "t1",  "t2",  "t3",  "t4",  "t5",  "t6",  "t7",  "s0",  "s1",  "s2",  "s3",  "s4",  "s5",  "s6/fp",
    "a0",  "a1",  "a2",  "a3",  "a4",  "a5",  "t8",  "t9",  "t10", "t11", "ra",  "t12/pv", "at", "gp", "sp", "zero",
    "f0",  "f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",  "f9",  "f10", "f11", "f12", "f13", "f14", "f15",
    "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24", "f25", "f26", "f27", "f28", "f29", "f30", "fzero",
    "lit",
};
// clang-format on

struct opcode_group {
    alpha_class layout;
    std::span<const row> rows;
};

constexpr opcode_group opcode_groups[] = {
    {pal_call, pal_calls},
    {integer_memory, integer_accesses},
    {floating_memory, floating_accesses},
    {integer_branch, integer_branches},
    {floating_branch, floating_branches},
};

constexpr function_field major_opcode{26, 0x3F};

struct opcode_table {
    function_field field = major_opcode;
    std::vector<alpha_opcode_entry> entries; // sorted by code

    void add(const row& instruction, alpha_class layout) {
        for (const qualifier& trapping : instruction.trapping) {
            for (const qualifier& rounding : instruction.rounding) {
                const std::string letters = std::string(trapping.letters).append(rounding.letters);
                const std::uint32_t code = instruction.code | trapping.bits | rounding.bits;
                entries.insert(
                    std::ranges::lower_bound(entries, code, {}, &alpha_opcode_entry::code),
                    {code, std::string(instruction.mnemonic) + (letters.empty() ? "" : "/") + letters, layout});
            }
        }
    }
};

auto build_tables() {
    std::array<opcode_table, major_opcode.mask + 1> tables;
    for (const opcode_group& group : opcode_groups)
        for (const row& instruction : group.rows)
            tables[instruction.code].add(instruction, group.layout);
    for (const function_group& group : function_groups) {
        tables[group.opcode].field = group.field;
        for (const row& instruction : group.rows)
            tables[group.opcode].add(instruction, group.layout);
    }
    return tables;
}

} // namespace

const alpha_opcode_entry* find_alpha_opcode(std::uint32_t word) {
    static const auto tables = build_tables();
    const opcode_table& table = tables[word >> major_opcode.shift];
    const std::uint32_t code = word >> table.field.shift & table.field.mask;
    const auto found = std::ranges::lower_bound(table.entries, code, {}, &alpha_opcode_entry::code);
    return found != table.entries.end() && found->code == code ? &*found : nullptr;
}

std::string_view alpha_register_name(std::uint8_t index) {
    return register_names[index];
}

} // namespace zq
