// What the text viewer asks the user for: a line, a highlighting mode, a text to find.

#include "viewers/text/text_viewer.h"

#include "eval/expression.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/text_list_box.h"
#include "viewers/search/range_search.h"
#include "viewers/search/search_dialog.h"

namespace zq {
namespace {

constexpr int max_line_expression = 1024;

constexpr view_size highlighting_dialog_size{40, 8};
constexpr bounds highlighting_list_area{0, 1, 38, 5};
// Lies outside the indices of `lexers_`, which serve as the ids of the other entries.
constexpr int no_highlighting = -1;

} // namespace

void zq_text_viewer::ask_for_line() {
    std::string text;
    if (!input_box("goto", "line", text, max_line_expression))
        return;
    std::uint64_t number = 0;
    try {
        number = evaluate_expression(text).to_int();
    } catch (const eval_error&) {
        // An expression that can't be evaluated ends the command with the cursor where it was.
        return;
    }
    // The user counts lines from 1. Zero is ruled out first, since subtracting 1 from it would
    // wrap around.
    if (number == 0 || !textfile_->has_line(number - 1)) {
        error_box("no such line: %qd!", number);
        return;
    }
    viewport_.cursor_line = number - 1;
    show_cursor();
}

void zq_text_viewer::choose_highlighting() {
    auto dialog = make_dialog(highlighting_dialog_size, "change highlighting mode");
    auto& list = dialog->add<zq_itext_listbox>(highlighting_list_area);
    add_label(list, "choose ~highlighting mode");

    // Stays like this when the current lexer is null or not in the list, and the dialog then opens
    // on "no highlighting".
    int current = no_highlighting;
    list.add_entry(no_highlighting, {"no highlighting"});
    for (int index = 0; const owned<zq_syntax_lexer>& lexer : lexers_) {
        if (lexer.get() == lexer_)
            current = index;
        // The id is the position in `lexers_`, by which the chosen lexer is found again below.
        list.add_entry(index++, {std::string(lexer->name())});
    }
    list.update();
    list.goto_id(current);

    if (!dialog->run_dialog())
        return;
    const int chosen = list.cursor_id().value_or(no_highlighting);
    set_lexer(chosen == no_highlighting ? nullptr : lexers_[chosen].get());
}

void zq_text_viewer::ask_for_search() {
    owned<zq_search_request> request = run_text_search_dialog();
    if (!request)
        return;
    // Replaced only after the dialog was confirmed, so that a cancelled one leaves the earlier
    // search to be continued.
    last_search_ = std::move(request);
    // The search includes the cursor's own position, whereas continue_search() begins behind it.
    search_from(textfile_->line_to_offset(get_cursor_pos()), "not found");
}

void zq_text_viewer::continue_search() {
    // The last match may have begun at the "\n" of a "\r\n", which leaves the cursor one column beyond the text.
    const text_pos cursor = get_cursor_pos();
    // In "ab\r\ncd" a match at the "\n", offset 3, puts the cursor at 0:3 while the text ends at
    // 0:2. Counting one on from offset 2 would find the same match again, so the search starts no
    // earlier than the next line, at 4.
    const bool is_beyond_text = cursor != textfile_->clamp(cursor);
    const file_offset after_cursor = textfile_->line_to_offset(cursor) + 1;
    search_from(is_beyond_text ? std::max(after_cursor, textfile_->line_to_offset({cursor.line + 1, 0})) : after_cursor,
                "no further matches");
}

void zq_text_viewer::search_from(file_offset start, const char* failure_text) {
    try {
        // Without an earlier request there is nothing to look for, and the user gets the same
        // message as for a search without a match.
        const auto found =
            last_search_ ? search_file_range(*last_search_, start, no_search_end, *textfile_, 0, textfile_->get_size())
                         : nullptr;
        if (found)
            show_search_result(*found);
        else
            information_box("%s", failure_text);
    } catch (const zq_exception& failure) {
        error_box("error: %s", failure.text());
    }
}

void zq_text_viewer::show_search_result(const zq_physical_search_result& found) {
    const text_range match{textfile_->offset_to_line(found.offset),
                           textfile_->offset_to_line(found.offset + found.size)};
    select_set(match);
    // Going to the end first scrolls as much of the match into view as possible. The start comes
    // last, so it holds the cursor and is visible even if the match doesn't fit. Its column is not
    // clamped, which continue_search() depends on.
    goto_pos(match.end);
    goto_pos(match.start);
}

} // namespace zq
