// The M formats: loads, stores, semaphores, speculation checks and the system instructions.

#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
// In loads and stores the six-bit extension x6 is a type above a size.
constexpr field op = major_opcode, m = bit(36), x6 = bits(35, 30), type = bits(35, 32), size = bits(31, 30),
                hint = bits(29, 28), x = bit(27), x3 = bits(35, 33);

// No update of the base register, update by a register, update by an immediate, and the remaining forms.
constexpr encoding integer = op(4) & m(0) & x(0), integer_by_reg = op(4) & m(1) & x(0), integer_by_imm = op(5),
                   integer_other = op(4) & m(0) & x(1);
constexpr encoding floating = op(6) & m(0) & x(0), floating_by_reg = op(6) & m(1) & x(0), floating_by_imm = op(7),
                   floating_other = op(6) & m(0) & x(1), pair_by_imm = op(6) & m(1) & x(1);

constexpr encoding control(int extension) { return op(0) & x3(0) & bits(32, 27)(extension); }
constexpr encoding manage(int extension) { return op(1) & x3(0) & bits(32, 27)(extension); }

constexpr completer sz{size, "1|2|4|8"}, fsz{size, "e|8|s|d"}, transfer{size, ".sig|.exp|.s|.d"},
                    ldtype{type, "|.s|.a|.sa|.bias|.acq|-|-|.c.clr|.c.nc|.c.clr.acq"},
                    fldtype{type, "|.s|.a|.sa|-|-|-|-|.c.clr|.c.nc"},
                    lftype{size, "|.excl|.fault|.fault.excl"},
                    ldhint{hint, "|.nt1|-|.nta"}, sthint{hint, "|-|-|.nta"}, lfhint{hint, "|.nt1|.nt2|.nta"};

constexpr form_row rows[] = {
    {"M1", integer, {"ld", sz, ldtype, ldhint}, {r1}, {at_r3}},
    {"M1", integer & x6(0x1B), {"ld8.fill", ldhint}, {r1}, {at_r3}},
    {"M1", integer_other & x6(0x28), {"ld16", ldhint}, {r1, ar_csd}, {at_r3}},
    {"M1", integer_other & x6(0x2C), {"ld16.acq", ldhint}, {r1, ar_csd}, {at_r3}},
    {"M2", integer_by_reg, {"ld", sz, ldtype, ldhint}, {r1}, {at_r3, r2}},
    {"M2", integer_by_reg & x6(0x1B), {"ld8.fill", ldhint}, {r1}, {at_r3, r2}},
    {"M3", integer_by_imm, {"ld", sz, ldtype, ldhint}, {r1}, {at_r3, imm9b}},
    {"M3", integer_by_imm & x6(0x1B), {"ld8.fill", ldhint}, {r1}, {at_r3, imm9b}},
    {"M4", integer & type(0xC), {"st", sz, sthint}, {at_r3}, {r2}},
    {"M4", integer & type(0xD), {"st", sz, ".rel", sthint}, {at_r3}, {r2}},
    {"M4", integer & x6(0x3B), {"st8.spill", sthint}, {at_r3}, {r2}},
    {"M4", integer_other & x6(0x30), {"st16", sthint}, {at_r3}, {r2, ar_csd}},
    {"M4", integer_other & x6(0x34), {"st16.rel", sthint}, {at_r3}, {r2, ar_csd}},
    {"M5", integer_by_imm & type(0xC), {"st", sz, sthint}, {at_r3}, {r2, imm9a}},
    {"M5", integer_by_imm & type(0xD), {"st", sz, ".rel", sthint}, {at_r3}, {r2, imm9a}},
    {"M5", integer_by_imm & x6(0x3B), {"st8.spill", sthint}, {at_r3}, {r2, imm9a}},

    {"M6", floating, {"ldf", fsz, fldtype, ldhint}, {f1}, {at_r3}},
    {"M6", floating & x6(0x1B), {"ldf.fill", ldhint}, {f1}, {at_r3}},
    {"M7", floating_by_reg, {"ldf", fsz, fldtype, ldhint}, {f1}, {at_r3, r2}},
    {"M7", floating_by_reg & x6(0x1B), {"ldf.fill", ldhint}, {f1}, {at_r3, r2}},
    {"M8", floating_by_imm, {"ldf", fsz, fldtype, ldhint}, {f1}, {at_r3, imm9b}},
    {"M8", floating_by_imm & x6(0x1B), {"ldf.fill", ldhint}, {f1}, {at_r3, imm9b}},
    {"M9", floating & type(0xC), {"stf", fsz, sthint}, {at_r3}, {f2}},
    {"M9", floating & x6(0x3B), {"stf.spill", sthint}, {at_r3}, {f2}},
    {"M10", floating_by_imm & type(0xC), {"stf", fsz, sthint}, {at_r3}, {f2, imm9a}},
    {"M10", floating_by_imm & x6(0x3B), {"stf.spill", sthint}, {at_r3}, {f2, imm9a}},
    {"M11", floating_other, {"ldfp", {size, "-|8|s|d"}, fldtype, ldhint}, {f1, f2}, {at_r3}},
    {"M12", pair_by_imm & size(2), {"ldfps", fldtype, ldhint}, {f1, f2}, {at_r3, eight}},
    {"M12", pair_by_imm, {"ldfp", {size, "-|8|-|d"}, fldtype, ldhint}, {f1, f2}, {at_r3, sixteen}},
    {"M13", floating & type(0xB), {"lfetch", lftype, lfhint}, {}, {at_r3}},
    {"M14", floating_by_reg & type(0xB), {"lfetch", lftype, lfhint}, {}, {at_r3, r2}},
    {"M15", floating_by_imm & type(0xB), {"lfetch", lftype, lfhint}, {}, {at_r3, imm9b}},

    {"M16", integer_other, {"cmpxchg", sz, {type, ".acq|.rel"}, ldhint}, {r1}, {at_r3, r2, ar_ccv}},
    {"M16", integer_other & x6(0x20), {"cmp8xchg16.acq", ldhint}, {r1}, {at_r3, r2, ar_csd, ar_ccv}},
    {"M16", integer_other & x6(0x24), {"cmp8xchg16.rel", ldhint}, {r1}, {at_r3, r2, ar_csd, ar_ccv}},
    {"M16", integer_other & type(2), {"xchg", sz, ldhint}, {r1}, {at_r3, r2}},
    {"M17", integer_other & type(4), {"fetchadd", {size, "-|-|4|8"}, ".acq", ldhint}, {r1}, {at_r3, inc3}},
    {"M17", integer_other & type(5), {"fetchadd", {size, "-|-|4|8"}, ".rel", ldhint}, {r1}, {at_r3, inc3}},
    {"M18", floating_other & type(7), {"setf", transfer}, {f1}, {r2}},
    {"M19", integer_other & type(7), {"getf", transfer}, {r1}, {f2}},

    {"M20", op(1) & x3(1), {"chk.s.m"}, {}, {r2, target25c}},
    {"M21", op(1) & x3(3), {"chk.s"}, {}, {f2, target25c}},
    {"M22", op(0) & x3(4), {"chk.a.nc"}, {}, {r1, target25b}},
    {"M22", op(0) & x3(5), {"chk.a.clr"}, {}, {r1, target25b}},
    {"M23", op(0) & x3(6), {"chk.a.nc"}, {}, {f1, target25b}},
    {"M23", op(0) & x3(7), {"chk.a.clr"}, {}, {f1, target25b}},
    {"M24", control(0x10), {"invala"}},
    {"M24", control(0x20), {"fwb"}},
    {"M24", control(0x22), {"mf"}},
    {"M24", control(0x23), {"mf.a"}},
    {"M24", control(0x30), {"srlz.d"}},
    {"M24", control(0x31), {"srlz.i"}},
    {"M24", control(0x33), {"sync.i"}},
    {"M25", control(0x0A), {"loadrs"}},
    {"M25", control(0x0C), {"flushrs"}},
    {"M26", control(0x12), {"invala.e"}, {}, {r1}},
    {"M27", control(0x13), {"invala.e"}, {}, {f1}},
    {"M28", manage(0x30), {"fc", {bit(36), "|.i"}}, {}, {r3}},

    {"M29", manage(0x2A), {"mov.m"}, {ar3}, {r2}},
    {"M30", control(0x28), {"mov.m"}, {ar3}, {imm8}},
    {"M31", manage(0x22), {"mov.m"}, {r1}, {ar3}},
    {"M32", manage(0x2C), {"mov"}, {cr3}, {r2}},
    {"M33", manage(0x24), {"mov"}, {r1}, {cr3}},
    {"M34", op(1) & x3(6), {"alloc"}, {r1}, {ar_pfs, sof, sol, sor}},
    {"M35", manage(0x29), {"mov"}, {psr_um}, {r2}},
    {"M35", manage(0x2D), {"mov"}, {psr_l}, {r2}},
    {"M36", manage(0x21), {"mov"}, {r1}, {psr_um}},
    {"M36", manage(0x25), {"mov"}, {r1}, {psr}},
    {"M37", control(0x00), {"break.m"}, {}, {imm21}},
    {"M38", manage(0x38), {"probe.r"}, {r1}, {r3, r2}},
    {"M38", manage(0x39), {"probe.w"}, {r1}, {r3, r2}},
    {"M39", manage(0x18), {"probe.r"}, {r1}, {r3, imm2}},
    {"M39", manage(0x19), {"probe.w"}, {r1}, {r3, imm2}},
    {"M40", manage(0x31), {"probe.rw.fault"}, {}, {r3, imm2}},
    {"M40", manage(0x32), {"probe.r.fault"}, {}, {r3, imm2}},
    {"M40", manage(0x33), {"probe.w.fault"}, {}, {r3, imm2}},
    {"M41", manage(0x2E), {"itc.d"}, {}, {r2}},
    {"M41", manage(0x2F), {"itc.i"}, {}, {r2}},
    {"M42", manage(0x00), {"mov"}, {rr}, {r2}},
    {"M42", manage(0x01), {"mov"}, {dbr}, {r2}},
    {"M42", manage(0x02), {"mov"}, {ibr}, {r2}},
    {"M42", manage(0x03), {"mov"}, {pkr}, {r2}},
    {"M42", manage(0x04), {"mov"}, {pmc}, {r2}},
    {"M42", manage(0x05), {"mov"}, {pmd}, {r2}},
    {"M42", manage(0x06), {"mov"}, {msr}, {r2}},
    {"M42", manage(0x0E), {"itr.d"}, {dtr}, {r2}},
    {"M42", manage(0x0F), {"itr.i"}, {itr}, {r2}},
    {"M43", manage(0x10), {"mov"}, {r1}, {rr}},
    {"M43", manage(0x11), {"mov"}, {r1}, {dbr}},
    {"M43", manage(0x12), {"mov"}, {r1}, {ibr}},
    {"M43", manage(0x13), {"mov"}, {r1}, {pkr}},
    {"M43", manage(0x14), {"mov"}, {r1}, {pmc}},
    {"M43", manage(0x15), {"mov"}, {r1}, {pmd}},
    {"M43", manage(0x16), {"mov"}, {r1}, {msr}},
    {"M43", manage(0x17), {"mov"}, {r1}, {cpuid}},
    {"M44", op(0) & x3(0) & bits(30, 29)(1), {completer{bits(28, 27), "sum|rum|ssm|rsm"}}, {}, {imm24}},
    {"M45", manage(0x09), {"ptc.l"}, {}, {r3, r2}},
    {"M45", manage(0x0A), {"ptc.g"}, {}, {r3, r2}},
    {"M45", manage(0x0B), {"ptc.ga"}, {}, {r3, r2}},
    {"M45", manage(0x0C), {"ptr.d"}, {}, {r3, r2}},
    {"M45", manage(0x0D), {"ptr.i"}, {}, {r3, r2}},
    {"M46", manage(0x1A), {"thash"}, {r1}, {r3}},
    {"M46", manage(0x1B), {"ttag"}, {r1}, {r3}},
    {"M46", manage(0x1E), {"tpa"}, {r1}, {r3}},
    {"M46", manage(0x1F), {"tak"}, {r1}, {r3}},
    {"M47", manage(0x34), {"ptc.e"}, {}, {r3}},
    {"M48", control(0x01), {completer{bit(26), "nop.m|hint.m"}}, {}, {imm21}},
};
// clang-format on

} // namespace

std::span<const form_row> m_rows() {
    return rows;
}

} // namespace zq::ia64
