#include "viewers/help/manual_characters.h"

#include "sys/terminal/code_page.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(manual_characters, a_utf8_document_shows_glyphs_of_the_code_page_ascii_punctuation_and_one_substitute) {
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

} // namespace
} // namespace zq
