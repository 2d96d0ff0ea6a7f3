/*
 * Compares the formatter's output with fixed strings and, where the two share directives, with
 * what snprintf writes for the same value.
 */
#include "core/containers/boxes.h"
#include "core/exception.h"
#include "core/fatal.h"
#include "core/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace zq {
namespace {

TEST(format, agrees_with_the_c_library_on_the_common_directives) {
    for (const char* format : {"%d", "%5d", "%-5d|", "%+d", "% i", "%05d", "%.3d", "%8.3d", "%u", "%o", "%08x", "%X"}) {
        // The smallest int has no positive counterpart, so it catches a formatter that negates a
        // number before writing its digits.
        for (const int value : {0, 42, -42, 255, std::numeric_limits<int>::min()}) {
            std::array<char, 64> expected{};
            std::snprintf(expected.data(), expected.size(), format, value);
            EXPECT_EQ(fmt_string(format, value), expected.data()) << format;
        }
    }
}

TEST(format, has_its_own_lengths_conversions_and_fills) {
    // The top bit and the low byte differ in meaning by length: "%016qx" shows all 64 bits, while
    // "%x" and "%lld" take the low 32 bits and give 1f and 31.
    constexpr std::uint64_t wide = 0x8000'0000'0000'001f;
    const std::pair<std::string, std::string_view> cases[] = {
        {fmt_string("%016qx %x %lld", wide, wide, wide), "800000000000001f 1f 31"},
        {fmt_string("%qd %qu", -2, -2), "-2 18446744073709551614"},
        {fmt_string("%b %c %% %*d", 5, 'x', 3, 7), "101 x %   7"},
        {fmt_string("%08.3x", 0x1f), "000001f"},
        {fmt_string("%10.3s|%.3s|%-4s|", "abcdef", "abcdef", "ab"), "    abcdef|abc|ab  |"},
        {fmt_string("%.2f %.2f %.0f %f", 1.05, 0.999, 2.5, -0.5), "1.05 1.00 3 -0.500000"},
        {fmt_string("%08.2f|%.1f|%f", -1.5, 1e20, 1e308 * 10), "-0001.50|100000000000000000000.0|inf"},
        {fmt_string("%g%d", 1.0, 2), "2"},
        {fmt_string("%y %y", *make<zq_data_uint>(1), make<zq_data_string>("text").get()), "[OBJECT (DAT0)] text"},
        {fmt_string("%s|%d|%s|%", 1, "text"), "|||"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(format, bounded_forms_cut_the_text) {
    std::array<char, 5> buffer{};
    // Five bytes hold four characters and the NUL. The result counts what was stored, 4, where
    // snprintf would answer the full length, 8.
    EXPECT_EQ(fmt_snprintf(buffer, "%s", "abcdefgh"), 4U);
    EXPECT_STREQ(buffer.data(), "abcd");
    EXPECT_EQ(zq_msg_exception("%s", std::string(300, 'x')).text(), std::string(255, 'x'));
}

TEST(fatal_error, names_the_place_and_exits_with_1) {
    // The check ends the process, so it runs in a child, whose exit code and error output are
    // matched.
    EXPECT_EXIT(check_invariant(false, "size <= 8"), testing::ExitedWithCode(1),
                "in file .*format_test.cpp, line [0-9]+: assertion failed: size <= 8\n");
}

} // namespace
} // namespace zq
