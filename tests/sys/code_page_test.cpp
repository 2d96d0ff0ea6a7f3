#include "sys/terminal/code_page.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(code_page, a_name_shows_as_its_nearest_glyphs) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Grüße à π.txt", "Grüße à π.txt"},
        {"Łódź Ørsted ſ", "Lódz Orsted s"},
        {"Ёжик, файл, Βιβλίο", "Ezik, fajl, Biblio"},
        {"日本😀.bin", "???.bin"},
        {"caf\x82 \xc3", "café ├"}, // not UTF-8
        {"\xc0\xaf", "└»"},         // an overlong '/'
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(cp437_to_utf8(utf8_to_cp437(name)), shown);
}

TEST(code_page, a_utf8_document_shows_glyphs_of_the_code_page_ascii_punctuation_and_one_substitute) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"GNU ‘sed’, “ed” – a—b…", "GNU 'sed', \"ed\" - a-b..."},
        {"• x\u00a0y −1 ⇒ 2 ⊣ ©", "* x y ?1 ? 2 ? ?"},
        {"Grüße π ░ ≈ → ⌂", "Grüße π ░ ≈ → ⌂"},
        {"Łódź 日本😀", "?ód? ???"},
        {"caf\xe9 ok", "caf? ok"},                // Latin-1 under a false name
        {"\xe2\x80 \x80\xbf \xc0\xaf", "? ?? ?"}, // cut short, stray continuations, an overlong '/'
        {"\xed\xa0\x80 \xf4\x90\x80\x80", "? ?"}, // a surrogate, past the last code point
        {"end\xe2\x80", "end?"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(cp437_to_utf8(utf8_document_to_cp437(text)), shown) << text;
    // The cells of the glyphs of tab, line feed and carriage return would lay out the line instead.
    EXPECT_EQ(utf8_document_to_cp437("○◙♪\t\r\n"), "???\t\r\n");
}

TEST(code_page, typed_letters_become_utf8_and_utf8_stays) {
    EXPECT_EQ(typed_to_utf8("caf\x82\t\xe3"), "café\tπ");
    EXPECT_EQ(typed_to_utf8("/日本😀/\x81"), "/日本😀/ü");
    EXPECT_EQ(utf8_to_typed("café"), "caf\x82");
    EXPECT_EQ(utf8_to_typed("café ł"), "café ł");
}

} // namespace
} // namespace zq
