// The X formats, which take the L slot before them as the upper part of their immediate.

#include "asm/ia64/forms/branch_hints.h"
#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
constexpr field op = major_opcode, x3 = bits(35, 33), x6 = bits(32, 27), y = bit(26), vc = bit(20);

constexpr form_row rows[] = {
    {"X1", op(0) & x3(0) & x6(0), {"break.x"}, {}, {imm62}},
    {"X1", op(0) & x3(0) & x6(1), {completer{y, "nop.x|hint.x"}}, {}, {imm62}},
    {"X2", op(6) & vc(0), {"movl"}, {r1}, {imm64}},
    {"X3", op(0xC) & btype(0), {"brl.cond", bwh, ph, dh}, {}, {target64}},
    {"X4", op(0xD), {"brl.call", bwh, ph, dh}, {b1}, {target64}},
};
// clang-format on

} // namespace

std::span<const form_row> x_rows() {
    return rows;
}

} // namespace zq::ia64
