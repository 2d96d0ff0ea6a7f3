#include "app/files/text_window.h"

#include "app/application.h"
#include "app/files/file_window.h"
#include "core/strings.h"
#include "sys/path.h"
#include "viewers/text/syntax/c_lexer.h"
#include "viewers/text/syntax/html_lexer.h"
#include "viewers/text/text_editor.h"

#include <algorithm>

namespace zq {
namespace {

// In the order of make_syntax_lexers().
enum lexer_index { c_lexer, html_lexer };

struct suffix_row {
    std::string_view suffix;
    lexer_index lexer;
};

constexpr suffix_row known_suffixes[] = {
    {"c", c_lexer},   {"cc", c_lexer},     {"cpp", c_lexer},     {"h", c_lexer},
    {"hpp", c_lexer}, {"htm", html_lexer}, {"html", html_lexer},
};

zq_syntax_lexer* lexer_for(std::string_view name, lexer_list lexers) {
    const std::string suffix = to_lower(get_filename_suffix(name).value_or(""));
    const auto* row = std::ranges::find(known_suffixes, suffix, &suffix_row::suffix);
    return row == std::end(known_suffixes) ? nullptr : lexers[row->lexer].get();
}

} // namespace

std::vector<owned<zq_syntax_lexer>> make_syntax_lexers() {
    std::vector<owned<zq_syntax_lexer>> lexers;
    lexers.push_back(make<zq_c_syntax_lexer>());
    lexers.push_back(make<zq_html_syntax_lexer>());
    return lexers;
}

void make_text_window(zq_app& app, owned<zq_streamfile> file) {
    auto text = make<zq_ltextfile>(std::move(file));
    auto window = make<zq_file_window>(app.windows().new_window_bounds(), *text);
    auto& editor = window->add<zq_text_editor>(window->client_area(), std::move(text), app.syntax_lexers(),
                                               edit_flag::tab_inserts | edit_flag::undo);
    editor.set_lexer(lexer_for(window->file().get_filename(), app.syntax_lexers()));
    app.windows().add_window(std::move(window), app_window_type::file);
}

} // namespace zq
