// The B formats: branches, branch prediction and register stack control.

#include "asm/ia64/forms/branch_hints.h"
#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {
namespace {

using namespace operands;

// clang-format off
constexpr field op = major_opcode, x6 = bits(32, 27), wh = bits(4, 3);

constexpr completer ipwh{wh, ".sptk|.loop|.dptk|.exit"}, indwh{wh, ".sptk|-|.dptk"}, ih{bit(35), "|.imp"};

constexpr form_row rows[] = {
    {"B1", op(4), {"br", {btype, ".cond|-|.wexit|.wtop"}, bwh, ph, dh}, {}, {target25b}},
    {"B2", op(4), {"br", {btype, "-|-|-|-|-|.cloop|.cexit|.ctop"}, bwh, ph, dh}, {}, {target25b}},
    {"B3", op(5), {"br.call", bwh, ph, dh}, {b1}, {target25b}},
    {"B4", op(0) & x6(0x20), {"br", {btype, ".cond|.ia"}, bwh, ph, dh}, {}, {b2}},
    {"B4", op(0) & x6(0x21) & btype(4), {"br.ret", bwh, ph, dh}, {}, {b2}},
    {"B5", op(1) & bit(32)(1), {"br.call", bwh, ph, dh}, {b1}, {b2}},
    {"B6", op(7), {"brp", ipwh, ih}, {}, {target25b, tag13b}},
    {"B7", op(2) & x6(0x10), {"brp", indwh, ih}, {}, {b2, tag13b}},
    {"B7", op(2) & x6(0x11), {"brp.ret", indwh, ih}, {}, {b2, tag13b}},
    {"B8", op(0) & x6(0x02), {"cover"}},
    {"B8", op(0) & x6(0x04), {"clrrrb"}},
    {"B8", op(0) & x6(0x05), {"clrrrb.pr"}},
    {"B8", op(0) & x6(0x08), {"rfi"}},
    {"B8", op(0) & x6(0x0C), {"bsw.0"}},
    {"B8", op(0) & x6(0x0D), {"bsw.1"}},
    {"B8", op(0) & x6(0x10), {"epc"}},
    {"B8", op(0) & x6(0x18), {"vmsw.0"}},
    {"B8", op(0) & x6(0x19), {"vmsw.1"}},
    {"B9", op(0) & x6(0x00), {"break.b"}, {}, {imm21}},
    {"B9", op(2) & x6(0x00), {"nop.b"}, {}, {imm21}},
    {"B9", op(2) & x6(0x01), {"hint.b"}, {}, {imm21}},
};
// clang-format on

} // namespace

std::span<const form_row> b_rows() {
    return rows;
}

} // namespace zq::ia64
