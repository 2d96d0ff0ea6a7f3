// The I formats: multimedia, shifts, bit fields, bit tests and moves between register files.

#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
constexpr field op = major_opcode, za = bit(36), tb = bit(36), x2a = bits(35, 34), x2 = bits(35, 34), x3 = bits(35, 33),
                zb = bit(33), ta = bit(33), x = bit(33), ve = bit(32), x6 = bits(32, 27), x2c = bits(31, 30),
                x2b = bits(29, 28), y = bit(26), c = bit(12);

constexpr encoding media(int a, int b) { return op(7) & ve(0) & x2a(a) & x2b(b); }
constexpr encoding media(int a, int b, int c_value) { return media(a, b) & x2c(c_value); }
constexpr encoding misc(int extension) { return op(0) & x3(0) & x6(extension); }

constexpr completer size_1{za | zb, "1"}, size_2{za | zb, "-|2"}, sizes_2_4{za | zb, "-|2|4"},
                    sizes_1_2_4{za | zb, "1|2|4"}, shift_right{za | zb, "-|pshr2|pshr4|shr"},
                    test{tb | ta | c, ".z|.z.unc|.z.or|.nz.or|.z.and|.nz.and|.z.or.andcm|.nz.or.andcm"},
                    is_return{bit(22), "|.ret"}, mwh{bits(21, 20), ".sptk||.dptk"}, ih{bit(23), "|.imp"};

constexpr form_row rows[] = {
    {"I1", media(0, 1), {"pmpyshr", size_2, ".u"}, {r1}, {r2, r3, count2b}},
    {"I1", media(0, 3), {"pmpyshr", size_2}, {r1}, {r2, r3, count2b}},
    {"I2", media(2, 0, 0), {"pack", size_2, ".uss"}, {r1}, {r2, r3}},
    {"I2", media(2, 0, 1), {"unpack", sizes_1_2_4, ".h"}, {r1}, {r2, r3}},
    {"I2", media(2, 0, 2), {"mix", sizes_1_2_4, ".r"}, {r1}, {r2, r3}},
    {"I2", media(2, 1, 0), {"pmin", size_1, ".u"}, {r1}, {r2, r3}},
    {"I2", media(2, 1, 1), {"pmax", size_1, ".u"}, {r1}, {r2, r3}},
    {"I2", media(2, 1, 3), {"pmpy", size_2, ".r"}, {r1}, {r2, r3}},
    {"I2", media(2, 2, 0), {"pack", sizes_2_4, ".sss"}, {r1}, {r2, r3}},
    {"I2", media(2, 2, 1), {"unpack", sizes_1_2_4, ".l"}, {r1}, {r2, r3}},
    {"I2", media(2, 2, 2), {"mix", sizes_1_2_4, ".l"}, {r1}, {r2, r3}},
    {"I2", media(2, 3, 0), {"pmin", size_2}, {r1}, {r2, r3}},
    {"I2", media(2, 3, 1), {"pmax", size_2}, {r1}, {r2, r3}},
    {"I2", media(2, 3, 2), {"psad", size_1}, {r1}, {r2, r3}},
    {"I2", media(2, 3, 3), {"pmpy", size_2, ".l"}, {r1}, {r2, r3}},
    {"I3", media(3, 2, 2), {"mux", size_1}, {r1}, {r2, mbtype4}},
    {"I4", media(3, 2, 2), {"mux", size_2}, {r1}, {r2, mhtype8}},
    {"I5", media(0, 0, 0), {shift_right, ".u"}, {r1}, {r3, r2}},
    {"I5", media(0, 2, 0), {shift_right}, {r1}, {r3, r2}},
    {"I6", media(1, 1, 0), {"pshr", sizes_2_4, ".u"}, {r1}, {r3, count5b}},
    {"I6", media(1, 3, 0), {"pshr", sizes_2_4}, {r1}, {r3, count5b}},
    {"I7", media(0, 0, 1), {completer{za | zb, "-|pshl2|pshl4|shl"}}, {r1}, {r2, r3}},
    {"I8", media(3, 1, 1), {"pshl", sizes_2_4}, {r1}, {r2, count5c}},
    {"I9", media(1, 1, 2) & za(0) & zb(1), {"popcnt"}, {r1}, {r3}},

    {"I10", op(5) & x2(3) & x(0), {"shrp"}, {r1}, {r2, r3, count6}},
    {"I11", op(5) & x2(1) & x(0), {"extr", {bit(13), ".u|"}}, {r1}, {r3, pos6, len6}},
    {"I12", op(5) & x2(1) & x(1) & y(0), {"dep.z"}, {r1}, {r2, cpos6c, len6}},
    {"I13", op(5) & x2(1) & x(1) & y(1), {"dep.z"}, {r1}, {imm8, cpos6c, len6}},
    {"I14", op(5) & x2(3) & x(1), {"dep"}, {r1}, {imm1, r3, cpos6b, len6}},
    {"I15", op(4), {"dep"}, {r1}, {r2, r3, cpos6d, len4}},
    {"I16", op(5) & x2(0) & bit(13)(0), {"tbit", test}, {p1, p2}, {r3, pos6}},
    {"I17", op(5) & x2(0) & bit(13)(1) & bit(19)(0), {"tnat", test}, {p1, p2}, {r3}},

    {"I18", misc(0x01), {completer{y, "nop.i|hint.i"}}, {}, {imm21}},
    {"I19", misc(0x00), {"break.i"}, {}, {imm21}},
    {"I20", op(0) & x3(1), {"chk.s.i"}, {}, {r2, target25c}},
    {"I21", op(0) & x3(7), {"mov", is_return, mwh, ih}, {b1}, {r2, tag13i}},
    {"I22", misc(0x31), {"mov"}, {r1}, {b2}},
    {"I23", op(0) & x3(3), {"mov"}, {pr}, {r2, mask17}},
    {"I24", op(0) & x3(2), {"mov"}, {pr_rot}, {imm44}},
    {"I25", misc(0x30), {"mov"}, {r1}, {ip}},
    {"I25", misc(0x33), {"mov"}, {r1}, {pr}},
    {"I26", misc(0x2A), {"mov.i"}, {ar3}, {r2}},
    {"I27", misc(0x0A), {"mov.i"}, {ar3}, {imm8}},
    {"I28", misc(0x32), {"mov.i"}, {r1}, {ar3}},
    {"I29", misc(0x10), {"zxt1"}, {r1}, {r3}},
    {"I29", misc(0x11), {"zxt2"}, {r1}, {r3}},
    {"I29", misc(0x12), {"zxt4"}, {r1}, {r3}},
    {"I29", misc(0x14), {"sxt1"}, {r1}, {r3}},
    {"I29", misc(0x15), {"sxt2"}, {r1}, {r3}},
    {"I29", misc(0x16), {"sxt4"}, {r1}, {r3}},
    {"I29", misc(0x18), {"czx1.l"}, {r1}, {r3}},
    {"I29", misc(0x19), {"czx2.l"}, {r1}, {r3}},
    {"I29", misc(0x1C), {"czx1.r"}, {r1}, {r3}},
    {"I29", misc(0x1D), {"czx2.r"}, {r1}, {r3}},
};
// clang-format on

} // namespace

std::span<const form_row> i_rows() {
    return rows;
}

} // namespace zq::ia64
