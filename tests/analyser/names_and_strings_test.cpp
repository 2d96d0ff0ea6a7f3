#include "analyser/label_names.h"
#include "analyser/string_detection.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using namespace std::string_literals;

TEST(label_names, are_made_valid_character_by_character) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"9lives", "_lives"},       {"a b", "a_b"},  {"", "_"}, {".text", "_text"}, {"caf\xe9", "caf_"},
        {"?f@@Y:a.1", "?f@@Y:a.1"}, {"a\\@", "a_@"},
    };
    for (const auto& [text, label] : cases) {
        EXPECT_EQ(make_valid_label(text), label);
        EXPECT_EQ(is_valid_label(text), text == label) << text;
    }
}

TEST(label_names, of_imports_and_exports_fall_back_on_the_ordinal) {
    EXPECT_EQ(import_label_name("user", "Beep", 0x1f), "user:Beep");
    EXPECT_EQ(import_label_name("user", "", 0x1f), "user:001f");
    EXPECT_EQ(export_label_name("run", 0x1f), "exp_run_1f");
    EXPECT_EQ(export_label_name("", 3), "exp_3");
}

TEST(string_detection, rates_words_above_noise) {
    EXPECT_EQ(string_rating(""), 1);
    EXPECT_EQ(string_rating("hello world"), 19);
    EXPECT_EQ(string_rating("----------"), 6);
    EXPECT_EQ(string_rating("abcde\1fghij\2klmno\3pq"), rejected_rating);
}

TEST(string_detection, finds_narrow_and_wide_strings) {
    const struct {
        std::string bytes;
        std::string_view label;
        std::size_t length;
    } cases[] = {
        {"hello world\0more"s, "strz_hello_world", 12},
        {"w\0i\0d\0e\0\0\0x\0"s, "strw_wide", 10},
        {"w\0i\0d\0e\0r\0"s, "strw_wide", 10},
        {std::string(100, 'a') + '\0', "strz_aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 101},
        {"ab\0\1\2\3"s, "", 0},
        {"\0hello world\0"s, "", 0},
        {"no terminator", "", 0},
        {"", "", 0},
    };
    for (const auto& [bytes, label, length] : cases) {
        const auto found = detect_string(bytes_of(bytes));
        EXPECT_EQ(found ? found->label_prefix() : "", label);
        EXPECT_EQ(found ? found->length : 0, length);
    }
}

} // namespace
} // namespace zq
