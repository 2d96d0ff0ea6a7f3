/*
 * Tries expressions in the evaluate dialog, in the goto dialog and in block operations, which fill
 * a range of bytes with the value of an expression. The tests share a fixture that opens a file of
 * eight bytes, so its bytes are at offsets 0 to 7 and 8 is its end.
 */
#include "support/app/scenario.h"

namespace zq {
namespace {

class evaluating : public testing::Test {
protected:
    evaluating() {
        zq.dir.write("data", "abcdefgh");
        zq.start({"-b", "data"});
    }

    test::scenario zq;
};

TEST_F(evaluating, the_dialog_answers_until_it_is_cancelled_and_points_at_an_error) {
    EXPECT_TRUE(zq.menu('e', 'e').shows("type integer, float or string expression"));
    EXPECT_TRUE(zq.type("0x10 2\n").shows("error at pos 6: parse error"));
    // The dialog keeps the text and puts the cursor at the error, so the star lands before the 2
    // and makes it 0x10 *2 = 32.
    EXPECT_TRUE(zq.type("*\n").shows("dec   32"));
    EXPECT_TRUE(zq.press(key_esc).lacks("dec   32"));
    EXPECT_TRUE(zq.menu('e', 'e').press(key_down).shows("0x10 *2"));
}

TEST_F(evaluating, the_goto_dialog_lists_the_functions) {
    EXPECT_TRUE(zq.press({key_f5, key_alt_f}).shows("eval() - functions"));
    EXPECT_TRUE(zq.shows("whatis(STRING)"));
    EXPECT_NE(zq.cell_at("eval(STRING)"), zq.cell_at("evaluate string")) << "the same letter in another colour";
    EXPECT_TRUE(zq.press(key_esc).type("min(5, 9)\n").shows("view 5h/5"));
}

TEST_F(evaluating, a_block_operation_edits_the_selection_or_else_the_rest_of_the_file) {
    // Without a selection the range runs from the cursor, here at 6, to the end of the file. For
    // g, 0x67 - 32 = 0x47, which is G. The file on disk stays as it is until F2 saves.
    zq.press(key_right, 6).press({key_ctrl_b, key_alt_x}).type("readbyte(o) - 32\n");
    EXPECT_TRUE(zq.shows("abcdefGH"));
    EXPECT_EQ(zq.dir.read("data"), "abcdefgh");

    zq.press({key_f2, key_f4, key_home})
        .press(key_shift_right, 3)
        .press({key_ctrl_b, key_alt_m, key_down, key_enter, key_alt_x});
    // The value is written as a word of two bytes, low byte first: 31 32, and the third selected
    // byte takes 31 again.
    zq.type("0x3231\n").press(key_f2);
    EXPECT_EQ(zq.dir.read("data"), "121defGH");
}

TEST_F(evaluating, a_block_operation_explains_why_it_did_nothing) {
    EXPECT_TRUE(zq.press(key_ctrl_b).type("x\n").box_says("start: 'x' doesn't seem to be a valid offset"));
    EXPECT_TRUE(zq.press({key_enter, key_ctrl_b}).type("8\n").box_says("end offset must be greater than start offset"));
    EXPECT_TRUE(
        zq.press({key_enter, key_ctrl_b, key_alt_x}).type("1+\n").box_says("error evaluating '1+': parse error at 1"));
    EXPECT_TRUE(zq.press(key_enter).shows("abcdefgh"));
}

// On main the low 32 bits of each of these were taken, and the first wrote the whole file.
TEST_F(evaluating, a_block_operation_refuses_offsets_beyond_the_file_however_wide) {
    // Offsets count as unsigned 64-bit numbers, so -1 is ffffffffffffffff. In the last case the
    // end is within the file, and it is the start above it that gets the range refused.
    const struct {
        std::string_view start, end, message;
    } cases[] = {
        {"100000000h", "100000008h", "end offset 100000008 lies beyond the end of the file (00000008)"},
        {"0ffffffffh", "0ffffffffh+1", "end offset 100000000 lies beyond the end of the file (00000008)"},
        {"0", "-1", "end offset ffffffffffffffff lies beyond the end of the file (00000008)"},
        {"-2", "0ffffffffffffffffh", "end offset ffffffffffffffff lies beyond the end of the file (00000008)"},
        {"8", "9", "end offset 00000009 lies beyond the end of the file (00000008)"},
        {"100000004h", "8", "end offset must be greater than start offset"},
    };
    for (const auto& row : cases) {
        zq.press(key_ctrl_b).type(row.start).press(key_tab).type(row.end).press(key_alt_x).type("0x21\n");
        EXPECT_TRUE(zq.box_says(row.message)) << row.start << " to " << row.end;
        zq.press(key_enter);
    }
    EXPECT_TRUE(zq.shows("abcdefgh"));

    // The end is exclusive, so 7 to 8 is the last byte alone, and an end equal to the file size is
    // accepted.
    zq.press(key_ctrl_b).type("7").press(key_tab).type("8").press(key_alt_x).type("0x21\n");
    EXPECT_TRUE(zq.shows("abcdefg!"));
}

} // namespace
} // namespace zq
