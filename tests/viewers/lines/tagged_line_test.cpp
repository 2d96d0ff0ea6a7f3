/*
 * Checks lines that mix plain text with tags, from the building of a line to its rendering and to
 * edits of one digit in a field. Text and tags are put together first; the values come from a file
 * when the line is rendered, and the same record layout is shown in both byte orders.
 */
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "viewers/lines/field_table.h"
#include "viewers/lines/pending_links.h"
#include "viewers/lines/rendered_line.h"
#include "viewers/lines/tag_value.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

std::string shown(const tagged_line& line, std::string_view file_hex = "") {
    return render_line(line, *make<zq_mem_file>(test::from_hex(file_hex))).text;
}

constexpr text_table_row kinds[] = {{0x0102, "big"}, {0x0201, "little"}};
constexpr field_mask_entry record[] = {
    {"kind", {tag_make_edit_word(0), " (", tag_make_desc_word(0, kinds), ") ", table_link({7}, "raw")}},
    {"name", {repeated(tag_make_edit_byte(2), 2, " "), " = ", repeated(tag_make_edit_char(2), 2)}},
    {"time", {tag_make_edit_time(4), " ", tag_make_flags(4, dword_field, kinds), " ", tag_make_edit_bit(3, 8)}},
    {"beyond the end", {tag_make_edit_dword(6), tag_make_edit_char(8), tag_make_desc_byte(8, kinds)}},
};

TEST(field_table, rows_show_the_record_at_its_base_in_the_files_byte_order) {
    const auto value_of = [](int row, byte_order order) {
        // The record starts at offset 1, behind the ff, and the value begins at column 50 of the
        // row.
        return shown(make_field_line(record[row], 1, order), "ff 0102 4142 d3029649").substr(50);
    };
    EXPECT_EQ(value_of(0, byte_order::big_endian), "0102 (big) raw");
    EXPECT_EQ(value_of(0, byte_order::little_endian), "0201 (little) raw");
    EXPECT_EQ(value_of(1, byte_order::big_endian), "41 42 = AB");
    // The time's bytes d3 02 96 49 are read low byte first even in a big endian record: 0x499602d3
    // is 1234567891 seconds after 1970, and the year 2009 is shown as 109 beside +1900.
    EXPECT_EQ(value_of(2, byte_order::big_endian), "23:31:31 13.02.0109 +1900 details 1");
    // The record has 8 bytes. The dword at 6 would need 10, so all its 8 digits are question
    // marks, followed by one for each field at 8.
    EXPECT_EQ(value_of(3, byte_order::big_endian), std::string(10, '?'));
}

TEST(tagged_line, no_text_becomes_a_tag) {
    const std::string hostile("a\x1b\x10\0\0\0\0\x1b", 8);
    pending_links links;
    const std::string placeholder = links.add({0x40}, hostile);
    tagged_line line(hostile);
    // Only the placeholder turns into a tag; the link's text, the line's start and the text before
    // the link keep their escape and zero bytes as characters.
    links.append_to(line, hostile + placeholder + "!");
    ASSERT_EQ(line.tags().size(), 1U);
    EXPECT_EQ(line.tags()[0].target.position, 0x40U);
    EXPECT_EQ(shown(line), hostile + hostile + hostile + "!");
}

TEST(tagged_line, overlong_links_and_lines_are_cut_between_tags) {
    tagged_line line;
    for (int i = 0; i < 10; ++i)
        line << tag_make_sel({}, std::string(300, 'x')) << tag_make_edit_byte(0);
    EXPECT_EQ(line.tags().front().text_length, max_link_text);
    // Each tag counts as one character against the limit of the line.
    EXPECT_EQ(line.text().size() + line.tags().size(), max_line_length);
    EXPECT_EQ(shown(tagged_line("  ") << line), "  " + std::string(max_rendered_columns - 2, 'x'));
}

TEST(tag_value, typing_changes_one_digit_or_is_refused) {
    constexpr qword october_31 = 972993600; // 12:00:00 31.10.2000
    constexpr qword hour = 3600;
    constexpr qword day = 24 * hour;
    const tag time = tag_make_edit_time(0);
    // The digit is counted from the left without separators, so digits 8 and 9 of a time are its
    // month and 10 to 13 its years since 1900. Digit 11 set to 0 would make the year 1900, which
    // is refused.
    const struct {
        tag field;
        qword value;
        int digit;
        char key;
        std::optional<qword> expected;
    } cases[] = {
        {tag_make_edit_word(0), 0x1234, 0, '9', 0x9234},
        {tag_make_edit_qword(0), 1, 0, 'F', 0xf000000000000001},
        {tag_make_edit_byte(0), 0x12, 1, 'g', {}},
        {tag_make_edit_char(0), 0, 0, '\xe9', 0xe9},
        {tag_make_edit_char(0), 0, 0, '\t', {}},
        {tag_make_edit_bit(0, 9), 0xff, 0, ' ', 0xfd},
        {tag_make_edit_bit(0, 2), 0x00, 0, '1', 0x04},
        {tag_make_edit_bit(0, 2), 0x00, 0, '2', {}},
        {time, october_31, 0, '2', october_31 + 10 * hour},
        {time, october_31, 0, '3', {}},
        {time, october_31, 9, '2', october_31 + 61 * day},
        {time, october_31, 9, '3', {}},
        {time, october_31, 8, '0', october_31 - 274 * day}, // January, not the December before
        {time, october_31, 11, '0', {}},
        {time, october_31, 13, '1', october_31 + 365 * day},
    };
    for (const auto& [field, value, digit, key, expected] : cases)
        EXPECT_EQ(type_over_digit(field, value, digit, key), expected) << "digit " << digit << ", key " << key;
}

} // namespace
} // namespace zq
