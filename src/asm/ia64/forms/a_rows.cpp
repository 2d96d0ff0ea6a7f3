// The A formats: integer arithmetic, comparisons and parallel arithmetic.

#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
constexpr field op = major_opcode, za = bit(36), tb = bit(36), x2a = bits(35, 34), ve = bit(33), zb = bit(33),
                ta = bit(33), x4 = bits(32, 29), x2b = bits(28, 27), c = bit(12);

constexpr encoding alu = op(8) & x2a(0) & ve(0), parallel = op(8) & x2a(1);
constexpr encoding with_register = bit(35)(0) & tb(0), with_zero = bit(35)(0) & tb(1), with_immediate = bit(35)(1);

constexpr completer logical{x2b, "and|andcm|or|xor"}, cmp{bit(34), "cmp|cmp4"}, sizes_1_2{za | zb, "1|2"},
                    sizes_1_2_4{za | zb, "1|2|4"}, saturation{x2b, "-|.sss|.uuu|.uus"},
                    relation_c{ta | c, ".lt|.lt.unc|.eq.and|.ne.and"},
                    relation_d{ta | c, ".ltu|.ltu.unc|.eq.or|.ne.or"},
                    relation_e{ta | c, ".eq|.eq.unc|.eq.or.andcm|.ne.or.andcm"},
                    inequality{ta | c, ".gt|.le|.ge|.lt"};

constexpr form_row rows[] = {
    {"A1", alu & x4(0) & x2b(0), {"add"}, {r1}, {r2, r3}},
    {"A1", alu & x4(0) & x2b(1), {"add"}, {r1}, {r2, r3, one}},
    {"A1", alu & x4(1) & x2b(0), {"sub"}, {r1}, {r2, r3, one}},
    {"A1", alu & x4(1) & x2b(1), {"sub"}, {r1}, {r2, r3}},
    {"A1", alu & x4(2) & x2b(0), {"addp4"}, {r1}, {r2, r3}},
    {"A1", alu & x4(3), {logical}, {r1}, {r2, r3}},
    {"A2", alu & x4(4), {"shladd"}, {r1}, {r2, count2a, r3}},
    {"A2", alu & x4(6), {"shladdp4"}, {r1}, {r2, count2a, r3}},
    {"A3", alu & x4(9) & x2b(1), {"sub"}, {r1}, {imm8, r3}},
    {"A3", alu & x4(0xB), {logical}, {r1}, {imm8, r3}},
    {"A4", op(8) & x2a(2) & ve(0), {"adds"}, {r1}, {imm14, r3}},
    {"A4", op(8) & x2a(3) & ve(0), {"addp4"}, {r1}, {imm14, r3}},
    {"A5", op(9), {"addl"}, {r1}, {imm22, short_r3}},

    {"A6", op(0xC) & with_register, {cmp, relation_c}, {p1, p2}, {r2, r3}},
    {"A6", op(0xD) & with_register, {cmp, relation_d}, {p1, p2}, {r2, r3}},
    {"A6", op(0xE) & with_register, {cmp, relation_e}, {p1, p2}, {r2, r3}},
    {"A7", op(0xC) & with_zero, {cmp, inequality, ".and"}, {p1, p2}, {r0, r3}},
    {"A7", op(0xD) & with_zero, {cmp, inequality, ".or"}, {p1, p2}, {r0, r3}},
    {"A7", op(0xE) & with_zero, {cmp, inequality, ".or.andcm"}, {p1, p2}, {r0, r3}},
    {"A8", op(0xC) & with_immediate, {cmp, relation_c}, {p1, p2}, {imm8, r3}},
    {"A8", op(0xD) & with_immediate, {cmp, relation_d}, {p1, p2}, {imm8, r3}},
    {"A8", op(0xE) & with_immediate, {cmp, relation_e}, {p1, p2}, {imm8, r3}},

    {"A9", parallel & x4(0) & x2b(0), {"padd", sizes_1_2_4}, {r1}, {r2, r3}},
    {"A9", parallel & x4(0), {"padd", sizes_1_2, saturation}, {r1}, {r2, r3}},
    {"A9", parallel & x4(1) & x2b(0), {"psub", sizes_1_2_4}, {r1}, {r2, r3}},
    {"A9", parallel & x4(1), {"psub", sizes_1_2, saturation}, {r1}, {r2, r3}},
    {"A9", parallel & x4(2), {"pavg", sizes_1_2, {x2b, "-|-||.raz"}}, {r1}, {r2, r3}},
    {"A9", parallel & x4(3) & x2b(2), {"pavgsub", sizes_1_2}, {r1}, {r2, r3}},
    {"A9", parallel & x4(9), {"pcmp", sizes_1_2_4, {x2b, ".eq|.gt"}}, {r1}, {r2, r3}},
    {"A10", parallel & za(0) & zb(1) & x4(4), {"pshladd2"}, {r1}, {r2, count2a, r3}},
    {"A10", parallel & za(0) & zb(1) & x4(6), {"pshradd2"}, {r1}, {r2, count2a, r3}},
};
// clang-format on

} // namespace

std::span<const form_row> a_rows() {
    return rows;
}

} // namespace zq::ia64
