/*
 * Turns keys and commands into changes of the text. Each edit builds an undo record from a range
 * and the new text and passes it to perform_change, which gives it to the history or, without
 * edit_flag::undo, applies it directly. The records change the text through replace, which also
 * moves the selection along. Keys, commands and messages that aren't about editing or saving go on
 * to zq_text_viewer. notice_save has to run ahead of every change, because the change sets the
 * modified flag that it reads.
 */
#include "viewers/text/text_editor.h"

#include "core/exception.h"
#include "core/out_of_memory.h"
#include "core/settings/config.h"
#include "ui/clipboard.h"
#include "ui/dialog.h"
#include "ui/menus/context_menu.h"
#include "ui/message_box.h"
#include "viewers/save_boxes.h"
#include "viewers/text/protocol_dialog.h"
#include "viewers/text/text_columns.h"

namespace zq {
namespace {

constexpr int save_function_key = 2;
// Bounds the lines that one Enter reads; below a longer run of blank lines the indentation is 0.
constexpr std::size_t max_indent_lookback = 32;

constexpr menu_row history_menu[] = {
    {"~Undo ", cmd_undo, "Alt+U"},
    {"~Redo", cmd_redo, "Alt+R"},
    {"~Protocol", cmd_protocol, "Alt+P", key_alt_p},
    menu_separator,
};

constexpr menu_row editor_menu[] = {
    {"Change ~highlight", cmd_choose_highlighting},
    menu_separator,
    {"~Delete line", cmd_delete_line, "Control+Y"},
    menu_separator,
    {"~Go to line", cmd_goto_line},
};

owned<zq_context_menu> make_local_menu(edit_flag flags) {
    auto menu = make<zq_context_menu>("~Texteditor");
    // run_history_command ignores these commands without the flag, so they aren't offered then.
    if (has(flags, edit_flag::undo))
        menu->add_entries(history_menu);
    menu->add_entries(editor_menu);
    return menu;
}

// Where `pos` is after `replaced` has given way to a text that ends at `new_end`.
text_pos follow_change(text_pos pos, text_range replaced, text_pos new_end) {
    // A line break pushes what follows it along; a character typed at an end of the selection goes behind that end.
    const bool breaks_line = new_end.line != replaced.start.line;
    if (pos < replaced.start || (pos == replaced.start && !breaks_line))
        return pos;
    // The place of `pos` lay in what was replaced, or at its end, so the end of the new text is
    // the nearest one left.
    if (pos <= replaced.end)
        return new_end;
    // Same line as the end of the replaced text, so the column shifts too: with a character
    // inserted at column 5, new_end is column 6 and column 8 becomes 6 + 8 - 5 = 9.
    if (pos.line == replaced.end.line)
        return {new_end.line, new_end.column + pos.column - replaced.end.column};
    // Further down only the line number shifts: if {2, 3} to {4, 0} is deleted, {6, 1} becomes {4,
    // 1}. Adding before subtracting keeps the unsigned numbers from wrapping.
    return {new_end.line + pos.line - replaced.end.line, pos.column};
}

} // namespace

void zq_text_editor::init(const bounds& area, maybe_owned<zq_ltextfile> text, lexer_list lexers, edit_flag flags) {
    zq_text_viewer::init(area, std::move(text), lexers);
    edit_flags_ = flags;
}

void zq_text_editor::on_config_changed() {
    auto_indent_ = config_dword("editor/auto indent", 1) != 0;
    zq_text_viewer::on_config_changed();
}

void zq_text_editor::handle_msg(view_msg& msg) {
    if (msg.msg == msg_get_local_menu) {
        msg.answer(make_local_menu(edit_flags_));
    } else if (msg.msg == msg_fkey_execute && msg.data1.number() == save_function_key &&
               textfile().get_filename().empty()) {
        // save() refuses a text without a file name, so the key leads to "Save as" instead of the
        // base class.
        send_msg(*application, cmd_save_as);
        clear_msg(msg);
    } else {
        zq_text_viewer::handle_msg(msg);
    }
}

bool zq_text_editor::handle_key(key_code key) {
    if (is_printable_key(key) || (key == key_tab && has(edit_flags_, edit_flag::tab_inserts))) {
        type_character(static_cast<char>(key));
        return true;
    }
    switch (key) {
    case key_backspace: delete_backward(); return true;
    case key_del: delete_forward(); return true;
    case key_enter: break_line(); return true;
    case key_ins: overwrite_ = !overwrite_; return true;
    case key_alt_backspace:
    // The keys share handle_command with the menu entries, so both take the same path.
    case key_alt_u: return handle_command(cmd_undo);
    case key_alt_r: return handle_command(cmd_redo);
    case key_ctrl_y: return handle_command(cmd_delete_line);
    case key_ctrl_del:
    case key_alt_d: return handle_command(cmd_delete);
    case key_shift_ins:
    case key_alt_v: return handle_command(cmd_paste);
    case key_shift_del:
    case key_alt_x: return handle_command(cmd_cut);
    default: return zq_text_viewer::handle_key(key);
    }
}

bool zq_text_editor::handle_command(msg_id command) {
    const std::size_t line = viewport().cursor_line;
    switch (command) {
    // The result tells whether the text was saved, whereas the other editing commands here return
    // true even when nothing changed.
    case cmd_save: return save();
    case cmd_cut:
        // If copying fails the selection stays, or its text would be lost.
        if (copy_selection_to_clipboard())
            delete_block(get_selection());
        return true;
    case cmd_delete: delete_block(get_selection()); return true;
    // The range takes in the line break, so the lines below move up. On the last line, clamp turns
    // {line + 1, 0} into the end of that line, which is then emptied but not removed.
    case cmd_delete_line: delete_block({{line, 0}, textfile().clamp({line + 1, 0})}); return true;
    case cmd_paste: paste(); return true;
    case cmd_undo:
    case cmd_redo:
    case cmd_protocol: run_history_command(command); return true;
    default: return zq_text_viewer::handle_command(command);
    }
}

std::optional<zq_text_viewer::function_key_binding> zq_text_editor::function_key(int number) const {
    if (number != save_function_key)
        return zq_text_viewer::function_key(number);
    return {{"save", cmd_save}};
}

std::string zq_text_editor::position_indicator() const {
    std::string indicator = zq_text_viewer::position_indicator();
    // The mark overwrites the first character, so the width stays the same and the base class must
    // not return an empty string.
    if (textfile().is_modified())
        indicator.front() = '*';
    return indicator;
}

color_pair zq_text_editor::text_color() const {
    return get_color(has_focus() ? generic_role::input_focused : generic_role::input_unfocused);
}

text_fragment zq_text_editor::replace(text_range range, const text_fragment& inserted) {
    const text_pos new_end = inserted.range_at(range.start).end;
    // Read before the text changes, since follow_change reckons from positions in the old text.
    const text_range selection = get_selection();
    text_fragment removed = textfile().replace(range, inserted);
    select_set({follow_change(selection.start, range, new_end), follow_change(selection.end, range, new_end)});
    // The removed text goes back to the caller, which needs it to reverse the change.
    return removed;
}

void zq_text_editor::type_character(char character) {
    const text_pos cursor = get_cursor_pos();
    const text_pos next{cursor.line, cursor.column + 1};
    const text_fragment typed{{character}};
    // Overwriting covers the one character at the cursor, for instance columns 4 to 5, while
    // inserting passes an empty range at column 4.
    if (overwrite_)
        perform_change(make<zq_undo_data_overwrite_string>(cursor, next, text_range{cursor, next}, typed));
    else
        perform_change(make<zq_undo_data_insert_string>(cursor, next, text_range{cursor, cursor}, typed));
}

void zq_text_editor::delete_backward() {
    const text_pos cursor = get_cursor_pos();
    // The cursor may stand beyond the end of its line. There Backspace only moves it left, with no
    // change to the text and no record in the history.
    if (cursor.column > 0) {
        const text_pos previous{cursor.line, cursor.column - 1};
        if (cursor.column > textfile().line_length(cursor.line))
            goto_pos(previous);
        else
            perform_change(make<zq_undo_data_delete_string>(cursor, previous, text_range{previous, cursor}));
    } else if (cursor.line > 0) {
        const text_pos joint{cursor.line - 1, textfile().line_length(cursor.line - 1)};
        perform_change(make<zq_undo_data_join_line>(cursor, joint, text_range{joint, cursor}));
    }
}

// At or beyond the end of a line the next line is joined on. On the last line neither branch
// applies, and no record is made.
void zq_text_editor::delete_forward() {
    const text_pos cursor = get_cursor_pos();
    if (cursor.column < textfile().line_length(cursor.line))
        perform_change(
            make<zq_undo_data_delete_string2>(cursor, cursor, text_range{cursor, {cursor.line, cursor.column + 1}}));
    else if (textfile().has_line(cursor.line + 1))
        perform_change(make<zq_undo_data_join_line>(cursor, cursor, text_range{cursor, {cursor.line + 1, 0}}));
}

void zq_text_editor::break_line() {
    const text_pos cursor = get_cursor_pos();
    // The cursor may be to the right of the line's end, where there is nothing to split, so the
    // break goes to the end itself.
    const text_pos split = textfile().clamp(cursor);
    const std::size_t indent = auto_indent_ ? indent_column(cursor.line) : 0;
    text_fragment inserted = text_fragment::from("\n");
    // An empty new line stays empty until something is typed into it.
    if (split.column < textfile().line_length(split.line))
        inserted.bytes.append(indent, ' ');
    // The cursor goes to the indentation even if no blanks were inserted, and then stands beyond
    // the end of the empty line.
    perform_change(make<zq_undo_data_split_line>(cursor, text_pos{cursor.line + 1, indent}, text_range{split, split},
                                                 std::move(inserted)));
}

// Of the nearest line from `line` upwards that isn't blank. The first line of the text sets no indentation.
std::size_t zq_text_editor::indent_column(std::size_t line) const {
    // Stopping at line > 0 leaves out the first line and keeps the unsigned number from wrapping.
    for (std::size_t looked_at = 0; line > 0 && looked_at < max_indent_lookback; --line, ++looked_at) {
        const std::string text = textfile().get_line(line);
        const std::size_t blanks = text.find_first_not_of(" \t");
        if (blanks != std::string::npos)
            return to_display_column(text, blanks, tab_size());
    }
    return 0;
}

void zq_text_editor::delete_block(text_range range) {
    // An empty selection must not leave a record that does nothing in the history.
    if (!range.empty())
        perform_change(make<zq_undo_data_delete_block>(get_cursor_pos(), range.start, range));
}

namespace {

// The text is held as it comes from the clipboard, as lines, in the file and in the undo history.
constexpr file_offset copies_while_pasting = 4;

} // namespace

void zq_text_editor::paste() {
    const text_pos cursor = get_cursor_pos();
    const file_offset size = clipboard_current_size();
    text_fragment block;
    try {
        const memory_bounded_work work;
        // A clipboard of 10 MB asks for room for 40 MB. This comes before the data is fetched and
        // before the text is touched, so a shortage leaves the text as it was.
        ensure_memory_for(size * copies_while_pasting);
        block = text_fragment::from(clipboard_paste_data());
    } catch (const memory_short&) {
        error_box("pasting stopped after 0 of %qd bytes: not enough memory for more", size);
        return;
    }
    // Outside the try block, so the message about 0 pasted bytes can't appear for a failure in the
    // change itself.
    if (!block.empty())
        perform_change(make<zq_undo_data_insert_block>(cursor, cursor, text_range{cursor, cursor}, std::move(block)));
}

void zq_text_editor::perform_change(owned<zq_undo_data> change) {
    // Must come first: once the change has set the modified flag, an earlier save can no longer be
    // noticed.
    notice_save();
    if (has(edit_flags_, edit_flag::undo))
        undo_.insert_undo(*this, std::move(change));
    else
        change->apply(*this);
}

// False if there is no file name, if may_save_over_others says no, or if writing failed, which the
// user is told about here.
bool zq_text_editor::save() {
    if (textfile().get_filename().empty() || !may_save_over_others(textfile()))
        return false;
    try {
        textfile().save();
        return true;
    } catch (const zq_exception& failure) {
        show_save_error(textfile(), failure.text());
        return false;
    }
}

void zq_text_editor::run_history_command(msg_id command) {
    if (!has(edit_flags_, edit_flag::undo))
        return;
    // Without this a "Save as" just before would go unnoticed, and the clean mark would stay at an
    // older position.
    notice_save();
    if (command == cmd_undo) {
        undo_.undo(*this, undo_mode::show_first);
    } else if (command == cmd_redo) {
        // Nothing happens if no position was chosen. Otherwise one of the loops at most has work
        // to do: from position 7 to 4 it is three undos, from 4 to 7 three redos.
        undo_.redo(*this);
    } else if (const auto chosen = choose_history_position(undo_)) {
        while (undo_.get_current_position() > *chosen)
            undo_.undo(*this, undo_mode::at_once);
        while (undo_.get_current_position() < *chosen)
            undo_.redo(*this);
    }
    // Undoing and redoing change the text through replace, which marks it as modified. Back at the
    // saved position that is wrong, so the mark is taken off again.
    if (undo_.is_clean())
        textfile().clear_modified();
}

// "Save as" goes past the editor, so the history learns of a save from the text itself.
void zq_text_editor::notice_save() {
    // An unmodified text whose history isn't at its clean mark has been saved since, so the mark
    // moves to the present position.
    if (!textfile().is_modified() && !undo_.is_clean())
        undo_.mark_clean();
}

} // namespace zq
