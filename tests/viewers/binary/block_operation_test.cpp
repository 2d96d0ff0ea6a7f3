/*
 * Checks operate_on_block, which sets each element of a file range to the value of an expression.
 * The helper operate runs it on a string mapped as a file and returns the content, with any error
 * text appended, so one comparison covers both what was written and what was reported. Further
 * tests compare long runs with a model written in C++, shrink the file during the operation and
 * stop it with a key.
 */
#include "viewers/binary/block_operation.h"

#include "core/byte_order.h"
#include "core/exception.h"
#include "core/streams/memory_file.h"
#include "support/ui/running_ui.h"
#include "viewers/layers/modifier.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace zq {
namespace {

using namespace std::string_literals;

class block_operation : public testing::Test, protected test::running_ui {
protected:
    // The content afterwards, followed by the error if there was one.
    static std::string operate(std::string content, file_offset start, file_offset end, block_element element,
                               std::string_view expression) {
        // The file maps the parameter's own bytes, so writes show up in content, also those made
        // before an error.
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
    // In the expressions, o is the element's offset in the file and i its index from 0. The range
    // ends before 6, so the first byte and the last four must stay as they are.
    const struct {
        block_element element;
        std::string_view expression;
        // Integers are stored low byte first, and the last element is cut at the end of the range:
        // 0x3231 over five bytes gives "12", "12" and "1". Strings follow each other by their own
        // length, so 9 + i fills the same bytes with "9", "10" and "11".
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
    // The expression uses neither o nor i, so one draw must fill all 3000 bytes; a draw for each
    // element would give a mixture.
    const std::string constant = operate(content, 0, content.size(), block_element::byte, "random(256)");
    EXPECT_EQ(constant, std::string(content.size(), constant.front()));

    // The remainder fits one byte and does not repeat in step with 256, so a slip at a
    // power-of-two boundary would show.
    const std::string variable = operate(content, 0, content.size(), block_element::byte, "i % 251");
    for (std::size_t i = 0; i != content.size(); ++i)
        ASSERT_EQ(static_cast<std::uint8_t>(variable[i]), i % 251);
}

TEST_F(block_operation, a_failure_ends_it_and_keeps_what_was_written) {
    EXPECT_EQ(operate("abcd", 0, 4, block_element::byte, "1 +"), "abcd error evaluating '1 +': parse error at 2");
    // The elements at 0 and 1 copy 'c' and 'd'; the one at 2 reads offset 4, just past the end,
    // and stops the operation.
    EXPECT_EQ(
        operate("abcd", 0, 4, block_element::byte, "readbyte(o+2)"),
        "cdcd error evaluating 'readbyte(o+2)': readbyte(): i/o error (requested 1, read 0 from ofs 00000004) at 12");
    // An empty string would not move the offset on, so the third element, at offset 2, is refused.
    EXPECT_EQ(operate("abcd", 0, 4, block_element::string, "i < 2 ? 'x' : ''"),
              "xxcd blockop_str(): empty string at pos 00000002");
    // The offset is 2^32; cut to 32 bits it would become 0 and the read would succeed.
    EXPECT_EQ(operate("abcd", 0, 4, block_element::byte, "readbyte(100000000h)"),
              "abcd error evaluating 'readbyte(100000000h)': readbyte(): i/o error (requested 1, read 0 from ofs "
              "100000000) at 19");
    // The length -1 is taken as unsigned, 2^64 - 1, and only the 4 bytes of the file can be read.
    EXPECT_EQ(operate("abcd", 0, 4, block_element::string, "readstring(0, -1)"),
              "abcd error evaluating 'readstring(0, -1)': readstring(): i/o error (requested 18446744073709551615, "
              "read 4 from ofs 00000000) at 16");
}

TEST_F(block_operation, a_block_past_the_end_of_the_file_is_refused_before_anything_is_written) {
    // The first word, at 2 and 3, would still fit, but the end is checked first and the content
    // stays whole.
    EXPECT_EQ(operate("abcd", 2, 8, block_element::word, "0x2121"),
              "abcd end offset 00000008 lies beyond the end of the file (00000004)");
    const std::string kilobyte(0x400, '.');
    EXPECT_EQ(operate(kilobyte, 0x3fe, 0x402, block_element::byte, "0x41"),
              kilobyte + " end offset 00000402 lies beyond the end of the file (00000400)");
}

// Each element is computed from the bytes as they are when its turn comes, those set before it included, and from
// bytes far behind and far ahead of it.
TEST_F(block_operation, the_file_is_read_as_the_elements_before_have_left_it) {
    constexpr std::size_t size = 0x40000;
    // The odd start puts words and dwords across even boundaries. The furthest reads still lie in
    // the file: o - 0x10001 begins at 0, and o + 0x10000 ends below 0x40000.
    constexpr file_offset start = 0x10001;
    constexpr file_offset end = 0x2ffff;
    constexpr file_offset far = 0x10000;
    std::string content(size, '\0');
    // A constant seed gives the same content in each run.
    std::ranges::generate(content, [random = std::minstd_rand(1)]() mutable { return static_cast<char>(random()); });

    using reader = std::function<std::uint64_t(file_offset at, std::size_t length, byte_order order)>;
    const struct {
        block_element element;
        std::size_t length; // of each element
        std::string_view expression;
        // Computes the same value as the expression, with read taking its bytes from the expected
        // content.
        std::function<std::uint64_t(file_offset o, std::uint64_t i, const reader& read)> model;
    } cases[] = {
        {block_element::byte, 1, "readbyte(o - 1) * 7 + i",
         [](file_offset o, std::uint64_t i, const reader& read) {
             return read(o - 1, 1, byte_order::little_endian) * 7 + i;
         }},
        {block_element::word, 2, "read16le(o - 1) ^ readbyte(o + 0x10000)",
         [](file_offset o, std::uint64_t, const reader& read) {
             return read(o - 1, 2, byte_order::little_endian) ^ read(o + far, 1, byte_order::little_endian);
         }},
        {block_element::dword, 4, "read32be(o - 0x10001) + read32le(o + 3)",
         [](file_offset o, std::uint64_t, const reader& read) {
             return read(o - far - 1, 4, byte_order::big_endian) + read(o + 3, 4, byte_order::little_endian);
         }},
    };
    for (const auto& row : cases) {
        std::string expected = content;
        // Captured by reference, so the model sees the elements already set, as the expression has
        // to.
        const reader read = [&expected](file_offset at, std::size_t length, byte_order order) {
            return read_int64_in_order(bytes_of(expected).subspan(at, length), order);
        };
        for (file_offset o = start, i = 0; o < end; o += row.length, ++i) {
            std::array<std::uint8_t, sizeof(std::uint32_t)> element{};
            write_int_in_order(std::span(element).first(row.length), row.model(o, i, read), byte_order::little_endian);
            // The range has 0x1fffe bytes, so the last dword has only two left and is cut there.
            std::copy_n(element.begin(), std::min<file_offset>(row.length, end - o), expected.begin() + o);
        }
        EXPECT_EQ(operate(content, start, end, row.element, row.expression), expected) << row.expression;
    }
    // Two-byte strings read from three bytes back amount to copying byte by byte: the three bytes
    // before the start repeat through the range.
    std::string expected = content;
    for (file_offset o = start; o < end; ++o)
        expected[o] = expected[o - 3]; // both bytes of an element come from before it
    EXPECT_EQ(operate(content, start, end, block_element::string, "readstring(o - 3, 2)"), expected);
}

TEST_F(block_operation, a_file_that_shrinks_under_it_ends_it_at_the_first_element_it_cannot_write) {
    constexpr std::size_t size = 0x30000;
    constexpr std::size_t shrunk = 0x18001;
    auto disk = make<zq_mem_file>(byte_vector(size, '.'));
    // The pointer is moved into the modifier, so this reference is kept to shrink the file beneath
    // it.
    zq_mem_file& below = *disk;
    const auto file = make<zq_streamfile_modifier>(std::move(disk));
    // The modifier was made over 0x30000 bytes, so the block's end at 0x20000 passes and the
    // failure comes only with a write.
    ASSERT_EQ(below.truncate(shrunk), 0);
    try {
        operate_on_block(*file, 0x10, 0x20000, block_element::word, "0x4142");
        FAIL() << "no error";
    } catch (const zq_exception& error) {
        // The last byte left is at 0x18000, so the word there lacks its second byte.
        EXPECT_STREQ(error.text(), "blockop_int(): write error at pos 00018000, size 00000002");
    }
    const byte_vector written = file->bytes_at(0, shrunk);
    // The block starts at 0x10, and 0x4142 is stored as "BA".
    EXPECT_EQ(text_of(written).substr(0x0e, 4), "..BA");
    // The single byte left at 0x18000 keeps its old value: no half of the failed word is written.
    EXPECT_EQ(text_of(written).substr(0x17ffe), "BA.");
}

TEST_F(block_operation, esc_stops_it) {
    const std::string content(100'000, '.');
    // The key is waiting before the operation starts. It must be noticed on the way, after the
    // first element and before the last of 100,000.
    term.press(key_esc);
    const std::string result = operate(content, 0, content.size(), block_element::string, "'x'");
    EXPECT_EQ(result.front(), 'x');
    EXPECT_EQ(result.back(), '.');
}

} // namespace
} // namespace zq
