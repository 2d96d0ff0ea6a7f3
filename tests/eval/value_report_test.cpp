/*
 * Checks the text report written for a single value, whose layout depends on whether the value is
 * an integer, a string or a float. Most reports are compared whole, so spacing and line ends count
 * as well.
 */
#include "eval/value_report.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

TEST(value_report, shows_an_integer_in_every_base_and_as_characters) {
    // The upper 32 bits are zero and get no binhi line. Zero bytes show as blanks in the two
    // strings.
    EXPECT_EQ(eval_value_report(eval_value::from_int(65)),
              "64bit integer:\nhex   41\ndec   65\noct   101\nbinlo 1000001\n"
              "string \"   A\" 32bit big-endian (e.g. network)\n"
              "string \"A   \" 32bit little-endian (e.g. x86)\n");
    // With the top bit set, the signed reading differs and gets a line of its own.
    EXPECT_THAT(eval_value_report(eval_value::from_qword(0x8000'0000'0000'0000)),
                HasSubstr("dec   9223372036854775808\nsdec  -9223372036854775808\noct   1000000000000000000000\n"
                          "binlo 0\nbinhi 10000000000000000000000000000000\n"));
}

TEST(value_report, shows_a_string_escaped_and_raw) {
    EXPECT_EQ(eval_value_report(eval_value::from_text("a\0\"\xff"s)),
              "string:\nc-escaped \"a\\0\\\"\\xff\"\nraw       'a \"\xff'\n");
}

TEST(value_report, takes_a_float_apart) {
    // 0.625 is 1/2 + 1/8, in binary 0.101, which is 1.01b * 2^-1.
    EXPECT_EQ(eval_value_report(eval_value::from_float(-0.625)),
              "val   -0.6250000000000000\nnorm  -6.25000000000000000000e-01\n-- IEEE-754, 32 bit --\nhex   bf200000\n"
              "bin   10111111001000000000000000000000\nsplit -1.01b * 2^-1");
    EXPECT_THAT(eval_value_report(eval_value::from_float(4)), HasSubstr("split +1.0b * 2^2"));
}

} // namespace
} // namespace zq
