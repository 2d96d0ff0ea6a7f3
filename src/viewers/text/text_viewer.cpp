/*
 * Receives the viewer's messages and turns keys, function keys and commands into actions on the
 * text. handle_msg() sends a key to handle_key() and other messages to handle_command(); what
 * neither of them takes goes on to zq_view. Both are virtual, as is function_key(), so a derived
 * viewer can add its own bindings. The cursor, the selection and the lexer are shared by all the
 * actions, and positions are checked against the current text, which therefore has to be in place
 * before they are set.
 */
#include "viewers/text/text_viewer.h"

#include "core/settings/config.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "ui/scrollbar.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int default_tab_size = 5;
constexpr std::uint32_t max_tab_size = 16;

constexpr int goto_function_key = 5;
constexpr int search_function_key = 7;

} // namespace

void zq_text_viewer::init(const bounds& area, maybe_owned<zq_ltextfile> text, lexer_list lexers) {
    zq_view::init(area, view_option::own_buffer | view_option::selectable | view_option::resizable, "text viewer");
    set_resize_rule(stretch_with_owner);
    textfile_ = std::move(text);
    lexers_ = lexers;
    // Fetches the markers and the tab size for the first time. No lexer is set yet, so none is
    // told.
    on_config_changed();
}

void zq_text_viewer::done() {
    // set_lexer() uses the text, which may be missing here. A text that is only borrowed can
    // outlive the viewer and must not keep a pointer to the lexer.
    if (textfile_)
        set_lexer(nullptr);
    zq_view::done();
}

void zq_text_viewer::set_textfile(maybe_owned<zq_ltextfile> text) {
    // The old text has to let go of the lexer before it is replaced. The selection and the
    // viewport follow after the exchange, because both are limited to the text that is then in
    // `textfile_`.
    set_lexer(nullptr);
    textfile_ = std::move(text);
    select_clear();
    set_viewport({});
}

void zq_text_viewer::set_lexer(zq_syntax_lexer* lexer) {
    if (lexer)
        lexer->config_changed();
    lexer_ = lexer;
    textfile_->set_lexer(lexer);
    mark_dirty();
}

void zq_text_viewer::on_config_changed() {
    eol_marker_ = config_string("editor/EOL").value_or(".");
    eof_marker_ = config_string("editor/EOF").value_or("<EOF>");
    // A setting of 0 becomes 1 and one of 40 becomes 16, so a tab is never without width.
    tab_size_ = std::clamp<std::uint32_t>(config_dword("editor/tab size", default_tab_size), 1, max_tab_size);
    if (lexer_)
        lexer_->config_changed();
    zq_view::on_config_changed();
}

void zq_text_viewer::handle_msg(view_msg& msg) {
    bool handled = false;
    switch (msg.msg) {
    case msg_key_pressed: handled = handle_key(msg.key()); break;
    // Scroll information and key labels are mere questions. They return early and so cause no
    // repainting, and a key without a binding stays unanswered.
    case msg_scroll_info: answer_scroll_info(msg); return;
    case msg_fkey_label:
        if (const auto binding = function_key(msg.data1.number()))
            msg.answer(binding->label);
        return;
    case msg_fkey_execute:
        if (const auto binding = function_key(msg.data1.number())) {
            // Runs through the virtual handle_command(), so a derived class can bind a key to a
            // command of its own. A bound key counts as handled whatever the command answers.
            handle_command(binding->command);
            handled = true;
        }
        break;
    default: handled = handle_command(msg.msg); break;
    }

    if (handled) {
        mark_dirty();
        clear_msg(msg);
    } else {
        zq_view::handle_msg(msg);
    }
}

bool zq_text_viewer::handle_key(key_code key) {
    switch (key) {
    case key_ctrl_ins:
    case key_alt_c: return handle_command(cmd_copy);
    case key_ctrl_j: return handle_command(cmd_goto_line);
    case key_ctrl_l:
    case key_shift_f7: continue_search(); return true;
    // In this mode the plain movement keys select and the shifted ones only move;
    // handle_movement_key() compares the two flags.
    case key_alt_s: select_mode_ = !select_mode_; return true;
    default: return handle_movement_key(key);
    }
}

bool zq_text_viewer::handle_command(msg_id command) {
    switch (command) {
    case cmd_copy: copy_selection_to_clipboard(); return true;
    case cmd_goto_line: ask_for_line(); return true;
    case cmd_search: ask_for_search(); return true;
    case cmd_choose_highlighting: choose_highlighting(); return true;
    default: return false;
    }
}

std::optional<zq_text_viewer::function_key_binding> zq_text_viewer::function_key(int number) const {
    switch (number) {
    case goto_function_key: return {{"goto", cmd_goto_line}};
    case search_function_key: return {{"search", cmd_search}};
    default: return std::nullopt;
    }
}

void zq_text_viewer::answer_scroll_info(view_msg& msg) const {
    switch (msg.data1.number<scroll_query>()) {
    case scroll_query::position_text: msg.answer(position_indicator()); break;
    case scroll_query::horizontal: msg.answer(scroll_thumb{}); break;
    case scroll_query::vertical:
        msg.answer(percent_thumb(viewport_.top_line, rows(), textfile_->line_count()).value_or(scroll_thumb{}));
        break;
    }
}

std::string zq_text_viewer::cursor_text() const {
    return fmt_string("%d:%d ", viewport_.cursor_line + 1, viewport_.cursor_column + 1);
}

std::string zq_text_viewer::position_indicator() const {
    return ' ' + cursor_text() + (lexer_ ? fmt_string("(%s) ", lexer_->name()) : "");
}

void zq_text_viewer::select_set(text_range range) {
    range = {textfile_->clamp(range.start), textfile_->clamp(range.end)};
    // A cleared selection is always the range from 0:0 to 0:0, whatever empty or reversed range
    // was asked for.
    selection_ = range.empty() ? text_range{} : range;
    mark_dirty();
}

bool zq_text_viewer::copy_selection_to_clipboard() {
    // Offsets count line ends too, so they are copied as they stand in the text: from 0:0 to 1:0
    // in "ab\r\n" makes 4 bytes.
    const file_offset start = textfile_->line_to_offset(selection_.start);
    const file_offset end = textfile_->line_to_offset(selection_.end);
    const std::string source = fmt_string("%s::%s", textfile_->get_desc(), description());
    const bool complete = clipboard_copy_stream(source, *textfile_, start, end - start) == end - start;
    // A copy that was cancelled, or stopped for memory, has said so already.
    if (!complete && textfile_->get_error() != 0)
        error_box("can't copy all of the selection: %s", error_text(textfile_->failure()));
    return complete;
}

} // namespace zq
