// The F formats: floating-point arithmetic, scalar and parallel.

#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
constexpr field op = major_opcode, x = bit(36), q = bit(36), rb = bit(36), x2 = bits(35, 34), ra = bit(33),
                x6 = bits(32, 27);

// Major opcode 0 holds the scalar instructions and 1 their parallel twins.
constexpr encoding scalar(int extension) { return op(0) & bit(33)(0) & x6(extension); }
constexpr encoding twins(int extension) { return bit(33)(0) & x6(extension); }
constexpr encoding approximation = bit(33)(1);

constexpr completer f_or_fp{op, "f|fp"}, sf{bits(35, 34), ".s0|.s1|.s2|.s3"}, unc{bit(12), "|.unc"},
                    relation{bits(29, 27), ".eq|.lt|.le|.unord|.neq|.nlt|.nle|.ord"};

constexpr form_row rows[] = {
    {"F1", op(0x8), {completer{x, "fma|fma.s"}, sf}, {f1}, {f3, f4, f2}},
    {"F1", op(0x9), {completer{x, "fma.d|fpma"}, sf}, {f1}, {f3, f4, f2}},
    {"F1", op(0xA), {completer{x, "fms|fms.s"}, sf}, {f1}, {f3, f4, f2}},
    {"F1", op(0xB), {completer{x, "fms.d|fpms"}, sf}, {f1}, {f3, f4, f2}},
    {"F1", op(0xC), {completer{x, "fnma|fnma.s"}, sf}, {f1}, {f3, f4, f2}},
    {"F1", op(0xD), {completer{x, "fnma.d|fpnma"}, sf}, {f1}, {f3, f4, f2}},
    {"F2", op(0xE) & x(1), {"xma", {x2, ".l|-|.hu|.h"}}, {f1}, {f3, f4, f2}},
    {"F3", op(0xE) & x(0), {"fselect"}, {f1}, {f3, f4, f2}},
    {"F4", op(4), {"fcmp", {rb | ra, ".eq|.le|.lt|.unord"}, unc, sf}, {p1, p2}, {f2, f3}},
    {"F5", op(5), {"fclass.m", unc}, {p1, p2}, {f2, fclass9}},
    {"F6", approximation & q(0), {f_or_fp, "rcpa", sf}, {f1, p2}, {f2, f3}},
    {"F7", approximation & q(1), {f_or_fp, "rsqrta", sf}, {f1, p2}, {f3}},
    {"F8", twins(0x14), {f_or_fp, "min", sf}, {f1}, {f2, f3}},
    {"F8", twins(0x15), {f_or_fp, "max", sf}, {f1}, {f2, f3}},
    {"F8", twins(0x16), {f_or_fp, "amin", sf}, {f1}, {f2, f3}},
    {"F8", twins(0x17), {f_or_fp, "amax", sf}, {f1}, {f2, f3}},
    {"F8", op(1) & bit(33)(0) & bits(32, 30)(6), {"fpcmp", relation, sf}, {f1}, {f2, f3}},
    {"F9", twins(0x10), {f_or_fp, "merge.s"}, {f1}, {f2, f3}},
    {"F9", twins(0x11), {f_or_fp, "merge.ns"}, {f1}, {f2, f3}},
    {"F9", twins(0x12), {f_or_fp, "merge.se"}, {f1}, {f2, f3}},
    {"F9", scalar(0x28), {"fpack"}, {f1}, {f2, f3}},
    {"F9", scalar(0x2C), {"fand"}, {f1}, {f2, f3}},
    {"F9", scalar(0x2D), {"fandcm"}, {f1}, {f2, f3}},
    {"F9", scalar(0x2E), {"for"}, {f1}, {f2, f3}},
    {"F9", scalar(0x2F), {"fxor"}, {f1}, {f2, f3}},
    {"F9", scalar(0x34), {"fswap"}, {f1}, {f2, f3}},
    {"F9", scalar(0x35), {"fswap.nl"}, {f1}, {f2, f3}},
    {"F9", scalar(0x36), {"fswap.nr"}, {f1}, {f2, f3}},
    {"F9", scalar(0x39), {"fmix.lr"}, {f1}, {f2, f3}},
    {"F9", scalar(0x3A), {"fmix.r"}, {f1}, {f2, f3}},
    {"F9", scalar(0x3B), {"fmix.l"}, {f1}, {f2, f3}},
    {"F9", scalar(0x3C), {"fsxt.r"}, {f1}, {f2, f3}},
    {"F9", scalar(0x3D), {"fsxt.l"}, {f1}, {f2, f3}},
    {"F10", twins(0x18), {f_or_fp, "cvt.fx", sf}, {f1}, {f2}},
    {"F10", twins(0x19), {f_or_fp, "cvt.fxu", sf}, {f1}, {f2}},
    {"F10", twins(0x1A), {f_or_fp, "cvt.fx.trunc", sf}, {f1}, {f2}},
    {"F10", twins(0x1B), {f_or_fp, "cvt.fxu.trunc", sf}, {f1}, {f2}},
    {"F11", scalar(0x1C), {"fcvt.xf"}, {f1}, {f2}},
    {"F12", scalar(0x04), {"fsetc", sf}, {}, {amask7, omask7}},
    {"F13", scalar(0x05), {"fclrf", sf}},
    {"F14", scalar(0x08), {"fchkf", sf}, {}, {target25a}},
    {"F15", scalar(0x00), {"break.f"}, {}, {imm21}},
    {"F15", scalar(0x01), {completer{bit(26), "nop.f|hint.f"}}, {}, {imm21}},
};
// clang-format on

} // namespace

std::span<const form_row> f_rows() {
    return rows;
}

} // namespace zq::ia64
