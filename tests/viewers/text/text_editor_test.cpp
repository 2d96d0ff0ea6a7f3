/*
 * Tests the text editor through keys and commands, comparing the text's bytes, cursor, selection
 * and undo protocol with what is expected. open() puts a fresh editor on a scratch file, and
 * protocol() reads the undo list off its dialog. The last part sends random edits to the editor
 * and to a plain string, saves and undoes at random, and requires both to agree at every step.
 * Whether the text counts as modified is checked against the file on disk.
 */
#include "viewers/text/text_editor.h"

#include "core/streams/disk_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/ui/running_ui.h"
#include "ui/clipboard.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace zq {
namespace {

class text_editor : public testing::Test, protected test::running_ui {
protected:
    void open(std::string_view content) {
        if (editor)
            root().remove(*editor);
        auto text = make<zq_ltextfile>(make<zq_file>(dir.write("text", content), access_mode::read));
        editor = &show<zq_text_editor>(bounds{0, 0, 40, 10}, std::move(text), lexer_list{},
                                       edit_flag::tab_inserts | edit_flag::undo);
    }

    zq_ltextfile& text() { return editor->textfile(); }
    std::string content() { return std::string(text_of(text().bytes_at(0, text().get_size()))); }
    std::string selected() {
        const file_offset start = text().line_to_offset(editor->get_selection().start);
        return content().substr(start, text().line_to_offset(editor->get_selection().end) - start);
    }

    // The second column of the protocol dialog, with "*" for the row that is on disk.
    std::vector<std::string> protocol() {
        std::vector<std::string> rows;
        // The reader and the Esc are queued before the command is sent, because the dialog has to
        // be read while it is open. Rows are 40 columns wide, and the first blank one ends the
        // list.
        term.then([&] {
            const test::cell_position first = term.find("--- initial").value();
            for (int y = first.y;; ++y) {
                std::string row;
                for (int x = first.x; x < first.x + 40; ++x)
                    row += static_cast<char>(term.cell(x, y).ch);
                row.erase(row.find_last_not_of(' ') + 1);
                if (row.empty())
                    break;
                rows.push_back(term.row(y).find("disk") == std::string::npos ? row : '*' + row);
            }
        });
        term.press(key_esc);
        send_msg(*editor, cmd_protocol);
        return rows;
    }

    test::scratch_dir dir;
    zq_text_editor* editor = nullptr;
};

using rows = std::vector<std::string>;

TEST_F(text_editor, keys_change_the_text_and_one_undo_brings_back_the_exact_bytes) {
    struct edit_case {
        std::string before;
        text_pos cursor;
        std::vector<key_code> keys;
        std::string after;
        text_pos cursor_after;
    };
    // In the second case the cursor stands at column 7 of a line of 4, so three spaces are filled
    // in before the x. Enter repeats the indentation of a tab and a space as six spaces; after a
    // blank line it takes the two columns of "  ab" but moves only the cursor, leaving the new
    // line empty. Deleting a line break removes both bytes of "\r\n". In the last case the paste
    // at column 3 adds one space, and the cursor stays in front of the pasted block.
    const edit_case cases[] = {
        {"", {0, 0}, {'a', key_tab, 'c'}, "a\tc", {0, 3}},
        {"abcd\r\n", {0, 7}, {'x'}, "abcd   x\r\n", {0, 8}},
        {"ab\n", {0, 1}, {key_ins, 'x', 'y'}, "axy\n", {0, 3}},
        {"abcd", {0, 3}, {key_backspace, key_backspace}, "ad", {0, 1}},
        {"abcd", {0, 1}, {key_del, key_del}, "ad", {0, 1}},
        {"ab\r\ncd\n", {1, 0}, {key_backspace}, "abcd\n", {0, 2}},
        {"ab\r\ncd", {0, 4}, {key_del}, "ab  cd", {0, 4}},
        {"\n\t ab\r\n", {1, 3}, {key_enter}, "\n\t a\n      b\r\n", {2, 6}},
        {"\n  ab\n \n", {2, 1}, {key_enter}, "\n  ab\n \n\n", {3, 2}},
        {"a\r\nb\r\nc", {1, 1}, {key_ctrl_y}, "a\r\nc", {1, 0}},
        {"a\nbc", {1, 1}, {key_ctrl_y}, "a\n", {1, 0}},
        {"ab\r\ncd", {0, 1}, {key_shift_down, key_alt_x}, "ad", {0, 1}},
        {"ab\r\ncd", {0, 1}, {key_shift_down, key_alt_c, key_end, key_right, key_alt_v}, "ab\r\ncd b\r\nc", {1, 3}},
    };
    for (const edit_case& each : cases) {
        SCOPED_TRACE(each.after);
        // A new editor for each case also ends the overwrite mode that key_ins turned on in
        // another.
        open(each.before);
        editor->goto_pos(each.cursor);
        for (const key_code key : each.keys)
            press(key);
        EXPECT_EQ(content(), each.after);
        EXPECT_EQ(editor->get_cursor_pos(), each.cursor_after);

        press(key_alt_u);
        EXPECT_EQ(content(), each.before);
        EXPECT_FALSE(text().is_modified());
        press(key_alt_r);
        EXPECT_EQ(content(), each.after);
    }
}

TEST_F(text_editor, keys_with_nothing_to_act_on_change_nothing) {
    open("a\n");
    // Each key meets its empty case: start of text, empty clipboard, no selection, no history, the
    // empty last line. The final backspace is past the end of that line, where there is no
    // character to erase.
    press({key_backspace, key_alt_v, key_alt_d, key_alt_u, key_alt_r, key_down, key_del, key_ctrl_y, key_right,
           key_backspace});
    EXPECT_FALSE(text().is_modified());
}

// With the cursor on another line, the first undo only moves it to the change, here column 1
// behind the x. The next one takes the change back, although the cursor has moved away again.
TEST_F(text_editor, the_first_undo_shows_a_change_that_is_elsewhere) {
    open("a\nb");
    press({'x', key_down, key_alt_u});
    EXPECT_EQ(content(), "xa\nb");
    EXPECT_EQ(editor->get_cursor_pos(), (text_pos{0, 1}));
    press({key_down, key_alt_u});
    EXPECT_EQ(content(), "a\nb");
}

TEST_F(text_editor, the_selection_stays_on_its_characters) {
    open("one two\nthree four");
    editor->select_set({{0, 4}, {1, 5}});
    // These keys act in front of the selection and shift it. The keys after them work inside it:
    // the line break goes, and the "-" makes the selection longer.
    press({'x', key_enter, key_del, key_backspace});
    EXPECT_EQ(selected(), "two\nthree");
    press({key_end, key_del, '-'});
    EXPECT_EQ(selected(), "two-three");
    press({key_alt_d, key_alt_u});
    EXPECT_EQ(selected(), "two-three");
}

TEST_F(text_editor, the_protocol_lists_merged_changes_and_jumps_between_them) {
    open("12345");
    type("ab");
    send_msg(*editor, cmd_save);
    // The c follows ab directly but gets a row of its own, because the save came between them.
    // Equal neighbours merge: two deletes make '12', and two of the backspaces make 'bc'.
    press({'c', key_del, key_del, key_enter, key_backspace, key_backspace, key_backspace, key_ctrl_y});
    EXPECT_EQ(protocol(), (rows{"--- initial state ---", "*insertion of 'ab' at 1:1", "insertion of 'c' at 1:3",
                                "deletion of '12' at 1:4", "split line at 1:4", "join lines 1 and 2",
                                "deletion of 'bc' at 1:2", "delete block ..."}));

    term.press({key_ctrl_pgup, key_down, key_enter});
    send_msg(*editor, cmd_protocol);
    EXPECT_EQ(content(), "ab12345");
    EXPECT_FALSE(text().is_modified());

    // Typing after an undo drops the changes that could have been redone. The state on disk,
    // "ab12345", is among them, so no row has a star, and even the initial "12345" counts as
    // modified.
    press({key_alt_u, key_alt_u, 'z'});
    EXPECT_EQ(protocol(), (rows{"--- initial state ---", "insertion of 'z' at 1:1"}));
    press(key_alt_u);
    EXPECT_TRUE(text().is_modified());
}

TEST_F(text_editor, a_text_whose_oldest_changes_were_forgotten_stays_modified) {
    // One paste of max_size cannot be undone at all. Of two pastes of half that size, only the
    // later one can. Either way one paste and the "a" remain, and as the opened state is out of
    // reach, the text stays modified.
    for (const std::size_t pastes : {1, 2}) {
        open("a");
        clipboard_copy_data("test", std::string(zq_text_editor_undo::max_size / pastes, 'x'));
        for (std::size_t i = 0; i < pastes; ++i)
            press(key_alt_v);
        press({key_alt_u, key_alt_u, key_alt_u, key_alt_u});
        EXPECT_EQ(text().get_size(), zq_text_editor_undo::max_size / pastes + 1);
        EXPECT_TRUE(text().is_modified());
    }
}

TEST_F(text_editor, a_failed_save_is_shown_and_leaves_the_command_unhandled) {
    open("old");
    press('x');
    // The first disk call fails. The queued Enter closes the message so that the command can
    // return.
    const test::disk_fault fault(0);
    term.then([&] { EXPECT_TRUE(term.shows("error saving file")) << term.text(); }).press(key_enter);
    EXPECT_FALSE(send_msg(*editor, cmd_save).consumed());
    EXPECT_TRUE(text().is_modified());
    EXPECT_EQ(dir.read("text"), "old");
}

// The model is a string; the editor is asked only where its lines are, before it acts.
class random_editing : public text_editor {
protected:
    void send(key_code key) { send_msg(*editor, msg_key_pressed, key); }
    text_pos some_pos() {
        const std::size_t line = random() % text().line_count();
        const std::size_t length = text().line_length(line);
        // length + 2 lies past the end of the line, where inserting has to fill in spaces.
        const std::size_t columns[] = {0, length, length + 2, random() % (length + 1)};
        return {line, columns[random() % std::size(columns)]};
    }

    std::string some_text(int parts) {
        // Two neighbours with 510 letters exceed the 512 bytes of a piece, and a "\r" can come to
        // stand before a "\n" from another part.
        const std::string choices[] = {"word", "\t",   std::string(1, '\0'), "\n", "\r\n",
                                       "\r",   "\xff", std::string(510, 'l')};
        std::string result;
        while (parts-- > 0)
            result += choices[random() % std::size(choices)];
        return result;
    }

    void edit() {
        if (random() % 3 == 0)
            editor->goto_pos(some_pos());
        const text_pos cursor = editor->get_cursor_pos();
        const std::size_t length = text().line_length(cursor.line);
        const std::size_t at = text().line_to_offset(cursor);
        const std::size_t line_start = text().line_to_offset({cursor.line, 0});
        const std::size_t next_line = text().line_to_offset({cursor.line + 1, 0});
        // The spaces between the end of the line and the cursor: column 7 in a line of 4 gives
        // three. It is empty when the cursor is within the line.
        const std::string filler(cursor.column - std::min(cursor.column, length), ' ');

        switch (random() % 8) {
        case 0: model.insert(at, filler + 'i'); return send('i');
        case 1:
            // The condition serves as a count: one byte is overwritten within the line, none at
            // its end.
            model.replace(at, cursor.column < length, filler + '\t');
            send(key_ins), send(key_tab);
            return send(key_ins);
        case 2: model.insert(at, "\n"); return send(key_enter);
        case 3:
            if (cursor.column < length)
                model.erase(at, 1);
            else if (text().has_line(cursor.line + 1))
                model.replace(at, next_line - at, filler);
            return send(key_del);
        case 4:
            if (cursor.column > 0 && filler.empty()) {
                model.erase(at - 1, 1);
            } else if (cursor.column == 0 && cursor.line > 0) {
                // The largest column stands for the end of the previous line, so a "\r\n" is
                // erased as a whole.
                const std::size_t previous_end = text().line_to_offset({cursor.line - 1, SIZE_MAX});
                model.erase(previous_end, at - previous_end);
            }
            return send(key_backspace);
        case 5: model.erase(line_start, next_line - line_start); return send(key_ctrl_y);
        case 6: {
            const std::string block = some_text(8);
            clipboard_copy_data("test", block);
            model.insert(at, filler + block);
            return send(key_alt_v);
        }
        default: {
            // The column may exceed the length of the next line. Unlike the other edits past the
            // end of a line, this one fills in no spaces.
            const text_pos end{cursor.line + 1, random() % 5};
            model.erase(at, text().line_to_offset(end) - at);
            editor->select_set({cursor, end});
            return send(key_alt_d);
        }
        }
    }

    // Bytes and lines alike.
    std::string snapshot() {
        // With the line lengths added, two states with equal bytes but differently cut lines count
        // as different.
        std::string result = content();
        for (std::size_t line = 0; text().has_line(line); ++line)
            result += ' ' + std::to_string(text().line_length(line));
        return result;
    }

    std::mt19937 random;
    std::string model;
};

TEST_F(random_editing, agrees_with_a_string_and_undoing_everything_gives_the_original) {
    // The model adds only a line break for Enter, so indentation must be off.
    test::set_config_dword("editor/auto indent", 0);
    for (unsigned seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        open(model = some_text(40));
        const std::string original = snapshot();
        std::set<std::string> states{original};
        constexpr int steps = 150;

        for (int step = 0; step < steps; ++step) {
            if (random() % 4 > 0) {
                edit();
                ASSERT_EQ(content(), model);
                states.insert(snapshot());
            } else if (random() % 10 == 0) {
                send_msg(*editor, cmd_save);
                ASSERT_EQ(dir.read("text"), model);
            } else {
                for (const key_code key = random() % 3 ? key_alt_u : key_alt_r; random() % 4 > 0;)
                    send(key);
                // Undo and redo may only lead to states that were seen after an edit or at the
                // start.
                ASSERT_TRUE(states.contains(snapshot()));
                model = content();
            }
            ASSERT_TRUE(text().is_modified() || dir.read("text") == model);
        }

        for (int i = 0; i < steps; ++i)
            send(key_alt_r);
        const std::string last = snapshot();
        // Undo can take two keys for one change, the first only moving the cursor there, hence
        // twice the number of steps.
        for (int i = 0; i < 2 * steps; ++i)
            send(key_alt_u);
        ASSERT_EQ(snapshot(), original);
        for (int i = 0; i < steps; ++i)
            send(key_alt_r);
        ASSERT_EQ(snapshot(), last);
    }
}

} // namespace
} // namespace zq
