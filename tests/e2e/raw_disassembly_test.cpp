/*
 * Opens small files of machine code in the x86 disassembly mode and checks the listing, the jumps,
 * the paging and the assembler. The code is given as bytes whose lengths and targets can be worked
 * out by hand, and two helpers build the expected text of a listing line and of the cursor
 * display. Edits appear on the screen first and reach the file when F2 is pressed.
 */
#include "core/format.h"
#include "support/app/scenario.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

void open_code(scenario& zq, const byte_vector& code) {
    zq.dir.write("code", code);
    zq.start({"code"}).select_mode("disasm/x86");
}

// The bytes are padded to 30 columns, so the check covers the place of the instruction text as
// well.
std::string line(unsigned offset, const char* bytes, const char* text) {
    return fmt_string("%08x %-30s %s", offset, bytes, text);
}

// The offset is shown in hex and in decimal: 60h gives " 00000060/96 ".
std::string cursor_at(unsigned offset) {
    return fmt_string(" %08x/%u ", offset, offset);
}

TEST(raw_disassembly, shows_an_instruction_to_a_line_in_either_mode) {
    scenario zq;
    open_code(zq, from_hex("b8 34 12 90 90  83 c0"));
    EXPECT_TRUE(zq.shows(line(0, "b834129090", "mov     eax, 90901234")));
    // 83 c0 lacks its last operand byte, so both bytes are listed as data, and no line follows for
    // offset 7, the end of the file.
    EXPECT_TRUE(zq.shows(line(5, "83", "db      83")));
    EXPECT_TRUE(zq.shows(line(6, "c0", "db      c0")));
    EXPECT_TRUE(zq.lacks("00000007"));
    // The key bar names the mode that F8 would switch to, so "use16" means that the listing is in
    // 32-bit mode.
    EXPECT_TRUE(zq.shows("use16"));

    zq.press(key_f8);
    EXPECT_TRUE(zq.shows(line(0, "b83412", "mov     ax, 1234")));
    EXPECT_TRUE(zq.shows("use32"));
    // In 16-bit mode a 32-bit push needs the 66 prefix. Enter takes the encoding under the cursor,
    // which has 3 bytes like the instruction it replaces.
    zq.press(key_ctrl_a).type("push eax\n").press(key_enter);
    EXPECT_TRUE(zq.shows(line(0, "66fff0", "push    eax")));
}

TEST(raw_disassembly, follows_a_jump_and_comes_back) {
    byte_vector code(0x80, 0x90);
    // A short jump of 2 bytes with distance 5eh leads to 2 + 5eh = 60h.
    code[0] = 0xeb;
    code[1] = 0x5e;
    scenario zq;
    open_code(zq, code);
    EXPECT_TRUE(zq.shows("jmp     0x60"));

    zq.press(key_right, 2).press(key_enter);
    EXPECT_TRUE(zq.shows(cursor_at(0x60)));
    // "$" stands for the address at the cursor, so this goes from 60h to 62h; two steps back then
    // undo this and the jump.
    zq.press(key_f5).type("$+2\n");
    EXPECT_TRUE(zq.shows(cursor_at(0x62)));
    zq.press(key_backspace, 2);
    EXPECT_TRUE(zq.shows("jmp     0x60"));
}

TEST(raw_disassembly, pages_back_on_a_very_tall_terminal) {
    byte_vector code;
    for (int i = 0; i < 500; ++i) {
        // 15 bytes is the longest that an x86 instruction may be. On 130 rows, a page back
        // therefore has to look back almost 2000 bytes and still meet the starts of the
        // instructions.
        const byte_vector longest = from_hex("26 26 26 26 c7 84 24 90 90 90 90 90 90 90 90");
        code.insert(code.end(), longest.begin(), longest.end());
    }
    scenario zq({80, 130});
    open_code(zq, code);
    zq.press(key_pgdn, 3);
    EXPECT_TRUE(zq.lacks(cursor_at(0)));
    zq.press(key_pgup, 3);
    EXPECT_TRUE(zq.shows(cursor_at(0)));
}

TEST(raw_disassembly, assembles_the_chosen_encoding_for_objdump_to_find) {
    scenario zq;
    open_code(zq, from_hex("90  b8 01 00 00 00  90"));
    zq.press(key_down).press(key_ctrl_a);
    EXPECT_TRUE(zq.shows("mov eax,1"));

    zq.type("add eax, five\n");
    EXPECT_TRUE(zq.box_says("x86asm: unknown symbol 'five'"));
    zq.press(key_enter);
    // The rejected text is still in the prompt for correction.
    EXPECT_TRUE(zq.shows("add eax, five"));

    // Shortest first, with the cursor on the one that is as long as the old instruction.
    zq.type("add eax, 5\n");
    ASSERT_TRUE(zq.shows("choose opcode"));
    EXPECT_EQ(zq.screen().find("83 c0 05").value().y + 1, zq.screen().find("05 05 00 00 00").value().y);
    zq.press(key_enter).press(key_f2);
    // The chosen encoding fills the 5 bytes of the old instruction exactly, so the nops on both
    // sides stay.
    EXPECT_EQ(zq.dir.read("code"), text_of(from_hex("90  05 05 00 00 00  90")));
    EXPECT_THAT(run_tool({"objdump", "-D", "-b", "binary", "-m", "i386", "-M", "intel", zq.dir.path("code")}),
                testing::HasSubstr("add    eax,0x5"));
}

TEST(raw_disassembly, writes_nothing_when_cancelled_or_when_the_instruction_would_pass_the_end) {
    scenario zq;
    open_code(zq, from_hex("90 90"));
    zq.press(key_ctrl_a).type("inc eax\n").press(key_esc);
    // This instruction takes 4 bytes and the file has 2.
    zq.press(key_ctrl_a).type("enter 8, 0\n");
    EXPECT_TRUE(zq.box_says("doesn't fit"));
    zq.press(key_enter);
    EXPECT_TRUE(zq.shows(line(0, "90", "nop")));
    // The display still says "view": neither the cancelled nor the refused attempt has begun an
    // edit.
    EXPECT_TRUE(zq.shows("view" + cursor_at(0)));

    zq.press(key_ctrl_a).type("ret\n");
    EXPECT_TRUE(zq.shows(line(0, "c3", "ret")));
}

TEST(raw_disassembly, an_empty_file_has_nothing_to_assemble) {
    scenario zq;
    open_code(zq, {});
    // None of these keys has a byte to work on; Ctrl+A must not even open the assembler's prompt.
    zq.press({key_ctrl_a, key_down, key_pgup, key_f8, key_enter});
    EXPECT_TRUE(zq.lacks("x86asm"));
    EXPECT_TRUE(zq.lacks("00000000"));
}

} // namespace
} // namespace zq::test
