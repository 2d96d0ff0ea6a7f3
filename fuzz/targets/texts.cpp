// Text files under the lexers, and info files.

#include "app/windows/help_window.h"
#include "core/fatal.h"
#include "harness/program.h"
#include "harness/samples.h"
#include "harness/target.h"
#include "support/tools.h"
#include "viewers/help/builtin_help.h"
#include "viewers/text/text_file.h"

namespace zq::fuzz {
namespace {

// The file keeps a pointer to the lexer, which therefore has to outlive it. A fresh file for each
// call keeps one lexer's results from reaching the next.
void lex(std::string_view text, const zq_syntax_lexer& lexer) {
    const auto file = make_memory_text(text);
    file->set_lexer(&lexer);
    for (std::size_t line = 0; line < file->line_count(); ++line) {
        std::size_t covered = 0;
        for (const lexer_token& token : file->tokens_of(line))
            covered += token.length;
        // A sum that is too small means a gap between tokens, and one that is too large an overlap
        // or a token that runs past the end of the line.
        check_invariant(covered == file->line_length(line), "the tokens cover the line");
    }
}

void edit_text(std::string_view input) {
    started_program program;
    // The lexers belong to the application, so the program has to be started first. Each of them
    // gets the text, whatever language it is for, and even if it is too large to be written below.
    for (const auto& lexer : the_app().syntax_lexers())
        lex(input, *lexer);

    // The parity of the size picks the file name, which spares a byte of the input for the choice.
    const std::string_view name = input.size() % 2 == 0 ? "text.c" : "page.html";
    if (!program.write_input(name, input))
        return;
    program.open(name, file_open_mode::text);
    const key_list edits{key_end,        key_del,       key_ctrl_right, key_enter,
                         key_shift_pgdn, key_shift_del, key_ctrl_pgdn,  '"'};
    // Eight edit keys are followed by eight undos. Some of those keys just move the cursor, so
    // there are more undos than changes, and the surplus must do no harm. F2 then writes the text
    // that is compared.
    program.press(edits + key_list(edits.size(), key_alt_u) + key_list{key_f2});
    check_invariant(program.place.dir.read(name) == input, "undoing every edit gives the file back");
}

input_list text_seeds() {
    // Makes a comment that goes on for more than 3000 characters in one line. The seed also ends
    // inside an attribute's open quote.
    constexpr std::size_t longer_than_a_piece = 3000;
    return {sample_content("text.c"), sample_content("page.html"),
            "/* " + std::string(longer_than_a_piece, 'x') + " */ <a b=\"\n"};
}

// The input is a manual and then its parts, each after a NUL: the manual is "a.info", its parts "a.info-1" and on, so
// that a table of parts can name several that are there.
constexpr char info_part_separator = '\0';
// Part numbers go from 0 to 7, so the last possible file is "a.info-7".
constexpr std::size_t max_info_files = 8;

std::string info_file_name(std::size_t part) {
    return part == 0 ? "a.info" : "a.info-" + std::to_string(part);
}

void read_info_file(std::string_view input) {
    started_program program;
    for (std::size_t part = 0; part < max_info_files; ++part) {
        // The last file takes all that is left, including further NULs, so no input is dropped.
        const bool is_last = part + 1 == max_info_files;
        const std::size_t end = is_last ? std::string_view::npos : input.find(info_part_separator);
        if (!program.write_input(info_file_name(part), input.substr(0, end)))
            return;
        if (end == std::string_view::npos)
            break;
        // Skips the part and its separator. A separator was found, so end + 1 is at most the size.
        input.remove_prefix(end + 1);
    }
    open_help(the_app(), info_file_name(0), "Top");
    program.press({key_tab, key_enter, key_tab, key_tab, key_enter, key_backspace, key_ctrl_pgdn, key_shift_tab,
                   key_enter, key_backspace, key_backspace});
}

input_list info_seeds() {
    constexpr std::size_t first_nodes = 4000;
    const std::string nodes =
        "\x1f\nFile: a.info,  Node: Top,  Next: Two\n\n* Two::\n*note the\nsame: (a.info)Two. *Note Top::\n"
        "\x1f\nFile: a.info,  Node: Two,  Up: Top\n\n\t*note Help: ($$ZQHELP)Top, and *note Top::\n";
    // Cuts the nodes in two at the second header, so that top and two joined again are exactly
    // nodes.
    const std::string top = nodes.substr(0, nodes.find("\x1f\nFile: a.info,  Node: Two"));
    const std::string two = nodes.substr(top.size());
    // The table names a.info-1 and a.info-2, so top and two have to follow it in that order to get
    // these names.
    const std::string table =
        "\x1f\nIndirect:\na.info-1: 10\na.info-2: 20\na.info-1: 30\n\x1f\nTag Table:\n(Indirect)\n";
    const auto joined = [](std::initializer_list<std::string> files) {
        std::string input;
        for (const std::string& file : files) {
            // Compares addresses, not contents, so a later file equal to the first still gets its
            // separator.
            if (&file != files.begin())
                input += info_part_separator;
            input += file;
        }
        return input;
    };
    // Valid multibyte characters surround a sequence cut short: \xe2 announces three bytes, but a
    // space follows the second.
    const std::string utf8 = nodes + "“quoted” \xe2\x80 • x\n\x1f\nLocal Variables:\ncoding: utf-8\nEnd:\n";
    return {std::string(builtin_help.substr(0, first_nodes)), nodes, joined({table, top, two}),
            joined({test::gzip(table), top, test::gzip(two)}), utf8};
}

} // namespace

target_list text_targets() {
    return {
        {"text", edit_text, text_seeds, {"/*", "*/", "//", "\\\n", "\r\n", "<!--", "-->", "</", "#if", "0x", "&amp;"}},
        {"info",
         read_info_file,
         info_seeds,
         {"\x1f\n", "Node: ", "*note ", "\n* ", "::", ": (a.info)", "Top", "Indirect:\n",
          "Local Variables:\ncoding: utf-8\n", "’", "a.info-2: 1\n", std::string(1, info_part_separator)}},
    };
}

} // namespace zq::fuzz
