/*
 * Checks the C and HTML lexers by turning each line's tokens into a string with one letter per
 * byte and comparing it with an expected string. The lexer is attached to a text held in memory,
 * so the tests also cover what passes between lines: open comments and strings, lines cut into
 * pieces, and edits further up.
 */
#include "support/running_core.h"
#include "viewers/text/syntax/c_lexer.h"
#include "viewers/text/syntax/html_lexer.h"
#include "viewers/text/text_file.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// A letter for each token kind. '!' is a byte that no rule matches.
constexpr std::string_view c_letters = "?! cpiRnfsqy";
constexpr std::string_view html_letters = "?! tcTa=ve";

std::string kinds_of(zq_ltextfile& text, std::size_t line, std::string_view letters) {
    std::string kinds;
    for (const lexer_token& token : text.tokens_of(line))
        kinds.append(token.length, letters[token.kind]);
    return kinds;
}

// Each line is followed by the kinds of its bytes.
void expect_kinds(const zq_syntax_lexer& lexer, std::string_view letters, const std::vector<std::string>& rows) {
    std::string content;
    for (std::size_t i = 0; i < rows.size(); i += 2)
        content += rows[i] + '\n';
    const auto text = make_memory_text(content);
    text->set_lexer(&lexer);
    for (std::size_t i = 0; i < rows.size(); i += 2)
        EXPECT_EQ(kinds_of(*text, i / 2, letters), rows[i + 1]) << rows[i];
}

class lexers : public testing::Test {
protected:
    test::running_core core;
    owned<zq_c_syntax_lexer> c = make<zq_c_syntax_lexer>();
};

TEST_F(lexers, c_text_gets_its_tokens_and_carries_comments_and_strings_over_lines) {
    // clang-format off
    expect_kinds(*c, c_letters, {
        R"(  #define X "/*)",
        R"(ppppppppppppppp)",
        R"(int integer = 0x1F + 1.5e+3 + 2.x; #)",
        R"(RRR iiiiiii y nnnn y ffffff y nyiy !)",
        R"(f('a', '\n','"', '\x7f', '\''); it's)",
        R"(iyqqqy qqqqyqqqy qqqqqqy qqqqyy ii!i)",
        R"(a("\"", "\\"); // "rest)",
        R"(iyssssy ssssyy cccccccc)",
        R"(b /* one)",
        R"(i cccccc)",
        R"(# two */ "open)",
        R"(cccccccc sssss)",
        R"(end" while)",
        R"(ssss RRRRR)",
    });
    // clang-format on
}

// A > inside quotes does not end the tag, while the unclosed quote after DOCTYPE matches no rule
// and lets the next > end it. The <b> is still comment.
TEST_F(lexers, html_text_gets_its_tokens) {
    // clang-format off
    expect_kinds(*make<zq_html_syntax_lexer>(), html_letters, {
        R"(<a href="x>" b='' c>go &amp; &</a><br/>)",
        R"(TTTaaaa=vvvvTa=vvTaTtt eeeee !TTTTTTTTT)",
        R"(<!DOCTYPE "x><!-- a)",
        R"(TTaaaaaaaT!aTcccccc)",
        R"(<b> -->z)",
        R"(ccccccct)",
    });
    // clang-format on
}

TEST_F(lexers, the_pieces_of_a_long_line_are_lexed_as_one_line) {
    const auto text = make_memory_text("/*" + std::string(509, ' ') + "*/ a //" + std::string(506, ' ') + "b\nc");
    text->set_lexer(c.get());
    EXPECT_EQ(kinds_of(*text, 1, c_letters).substr(0, 6), "c i cc");
    EXPECT_EQ(kinds_of(*text, 2, c_letters), "c");
    EXPECT_EQ(kinds_of(*text, 3, c_letters), "i");
}

TEST_F(lexers, an_edit_changes_the_state_of_all_the_lines_below) {
    std::string content;
    for (int i = 0; i < 1000; ++i)
        content += "x\n";
    const auto text = make_memory_text(content);
    text->set_lexer(c.get());
    EXPECT_EQ(kinds_of(*text, 999, c_letters), "i");

    text->replace({{500, 1}, {500, 1}}, {"/*"});
    EXPECT_EQ(kinds_of(*text, 999, c_letters), "c");
    EXPECT_EQ(kinds_of(*text, 499, c_letters), "i");

    text->replace({{400, 0}, {600, 0}}, {});
    EXPECT_EQ(kinds_of(*text, 700, c_letters), "i");
}

} // namespace
} // namespace zq
