/*
 * Pins down how format_number writes a value under combinations of style flags, and how
 * expand_instruction_format turns a layout and the parts of an instruction into text. The layout
 * tests go through the helper expanded, which starts from an empty string and has defaults for
 * style and tab width.
 */
#include "asm/instruction_text.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using enum instruction_style;

TEST(instruction_text, numbers_follow_the_style) {
    // The width is a minimum, so the last row prints all ten digits. Under assembler_style the
    // padding goes, but a number that would begin with a letter gets a 0: 0xf0 becomes "0f0h".
    const struct {
        int width;
        instruction_style style;
        std::uint32_t value;
        const char* text;
    } cases[]{
        {8, plain, 0x401000, "00401000"},
        {8, assembler_style, 0x401000, "401000h"},
        {8, hex_prefix, 0x401000, "0x401000"},
        {8, hex_prefix | upper_case, 0xabc, "0X000ABC"},
        {2, hex_prefix, 10, "0xa"},
        {8, hex_prefix | hex_suffix, 9, "9"},
        {4, upper_case, 0xabc, "0ABC"},
        {4, assembler_style | upper_case, 0xabc, "0ABCh"},
        {2, assembler_style, 0xf0, "0f0h"},
        {2, hex_prefix | no_leading_zeros, 0xf0, "0xf0"},
        {4, decimal | hex_suffix, 255, "0255"},
        {4, decimal | no_leading_zeros, 255, "255"},
        {2, decimal, 0xffffffff, "4294967295"},
    };
    for (const auto& row : cases) {
        std::string text;
        format_number(text, row.width, row.style, row.value);
        EXPECT_EQ(text, row.text);
    }
}

std::string expanded(std::string_view format, const instruction_parts& parts, instruction_style style = plain,
                     std::size_t tab_width = 8) {
    std::string text;
    expand_instruction_format(text, format, parts, style, tab_width);
    return text;
}

TEST(instruction_text, the_stock_layouts_leave_out_what_is_absent) {
    EXPECT_EQ(expanded(default_instruction_format, {"", "inc", {"eax"}}), "inc     eax");
    EXPECT_EQ(expanded(default_instruction_format, {"lock", "op", {"a", "b", "c"}}), "lock op a, b, c");
    EXPECT_EQ(expanded(compact_instruction_format, {"", "ret"}), "ret");
    EXPECT_EQ(expanded(compact_instruction_format, {"", "op", {"a", "b", "c"}}), "op a,b,c");
}

TEST(instruction_text, a_tab_writes_at_least_one_blank_up_to_the_next_stop) {
    // "sysenter" fills all 8 columns, so the tab runs on to column 16.
    EXPECT_EQ(expanded("%n\t|", {"", "sysenter"}), "sysenter        |");
    EXPECT_EQ(expanded("%n\t|", {"", "bipush"}, plain, 16), "bipush          |");
}

TEST(instruction_text, only_the_punctuation_of_the_layout_is_highlighted) {
    // Parts are inserted as they are: the "%n" in the second operand isn't expanded again, and the
    // plus sign gets no markup.
    EXPECT_EQ(expanded("%1, %2", {"", "", {"a+b", "%n"}}, highlight), "a+b\\@c,\\@d %n");
}

TEST(instruction_text, a_nested_section_decides_by_its_own_key_and_a_cut_off_layout_just_ends) {
    // The unknown "%x" writes nothing, and the text goes on behind it.
    EXPECT_EQ(expanded("?p#no?n/yes/no#%x!", {"", "op"}), "yes!");
    for (const char* format : {"a%", "a?", "a?n", "a?p#b"})
        EXPECT_EQ(expanded(format, {"", "op"}), "a") << format;
}

} // namespace
} // namespace zq
