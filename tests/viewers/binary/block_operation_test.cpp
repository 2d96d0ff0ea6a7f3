#include "viewers/binary/block_operation.h"

#include "core/exception.h"
#include "core/streams/memory_file.h"
#include "support/ui/running_ui.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using namespace std::string_literals;

class block_operation : public testing::Test, protected test::running_ui {
protected:
    // The content afterwards, followed by the error if there was one.
    static std::string operate(std::string content, file_offset start, file_offset end, block_element element,
                               std::string_view expression) {
        const auto file = make<zq_memmap_file>(mutable_bytes_of(content));
        try {
            operate_on_block(*file, start, end, element, expression);
        } catch (const zq_exception& error) {
            return content + " " + error.text();
        }
        return content;
    }
};

TEST_F(block_operation, sets_each_element_of_the_range) {
    const struct {
        block_element element;
        std::string_view expression;
        std::string expected;
    } cases[] = {
        {block_element::byte, "i", "a\0\1\2\3\4ghij"s},
        {block_element::byte, "readbyte(o) ^ 0x20", "aBCDEFghij"},
        {block_element::byte, "readbyte(o - 1) + 2", "acegikghij"},
        {block_element::byte, "eval('o') + 48", "a12345ghij"},
        {block_element::word, "0x3231", "a12121ghij"},
        {block_element::word, "read16be(o)", "acbedgghij"},
        {block_element::word, "read16le(8)", "aijijighij"},
        {block_element::dword, "read32be(o)", "aedcbighij"},
        {block_element::dword, "read32le(6) + i", "aghijhghij"},
        {block_element::string, "'xy'", "axyxyxghij"},
        {block_element::string, "9 + i", "a91011ghij"},
        {block_element::string, "readstring(8, 2) . o", "aij1ijghij"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(operate("abcdefghij", 1, 6, row.element, row.expression), row.expected) << row.expression;
}

TEST_F(block_operation, a_constant_expression_is_evaluated_once_and_a_variable_one_for_every_element) {
    const std::string content(3000, '.');
    const std::string constant = operate(content, 0, content.size(), block_element::byte, "random(256)");
    EXPECT_EQ(constant, std::string(content.size(), constant.front()));

    const std::string variable = operate(content, 0, content.size(), block_element::byte, "i % 251");
    for (std::size_t i = 0; i != content.size(); ++i)
        ASSERT_EQ(static_cast<std::uint8_t>(variable[i]), i % 251);
}

TEST_F(block_operation, a_failure_ends_it_and_keeps_what_was_written) {
    EXPECT_EQ(operate("abcd", 0, 4, block_element::byte, "1 +"), "abcd error evaluating '1 +': parse error at 2");
    EXPECT_EQ(
        operate("abcd", 0, 4, block_element::byte, "readbyte(o+2)"),
        "cdcd error evaluating 'readbyte(o+2)': readbyte(): i/o error (requested 1, read 0 from ofs 00000004) at 12");
    EXPECT_EQ(operate("abcd", 2, 8, block_element::word, "0x2121"),
              "ab!! blockop_int(): write error at pos 00000004, size 00000002");
    EXPECT_EQ(operate("abcd", 0, 4, block_element::string, "i < 2 ? 'x' : ''"),
              "xxcd blockop_str(): empty string at pos 00000002");
}

TEST_F(block_operation, esc_stops_it) {
    const std::string content(100'000, '.');
    term.press(key_esc);
    const std::string result = operate(content, 0, content.size(), block_element::string, "'x'");
    EXPECT_EQ(result.front(), 'x');
    EXPECT_EQ(result.back(), '.');
}

} // namespace
} // namespace zq
