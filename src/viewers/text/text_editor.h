#pragma once
// The text viewer with editing, undo and saving.

#include "viewers/text/text_viewer.h"
#include "viewers/text/undo_history.h"

namespace zq {

constexpr msg_id cmd_undo = command_id(0x26c);
constexpr msg_id cmd_redo = command_id(0x26d);
constexpr msg_id cmd_protocol = command_id(0x26e);
constexpr msg_id cmd_delete_line = command_id(0x26f);

enum class edit_flag {
    none = 0,
    tab_inserts = 0x1, // otherwise Tab leaves the editor
    undo = 0x2,
};
template <> inline constexpr bool is_flag_set<edit_flag> = true;

class zq_text_editor : public zq_text_viewer {
public:
    void init(const bounds& area, maybe_owned<zq_ltextfile> text, lexer_list lexers, edit_flag flags);

    // For the undo records: changes the text and keeps the selection on the characters it was on.
    text_fragment replace(text_range range, const text_fragment& inserted);

    void handle_msg(view_msg& msg) override;
    void on_config_changed() override;

protected:
    bool handle_key(key_code key) override;
    bool handle_command(msg_id command) override;
    std::optional<function_key_binding> function_key(int number) const override;
    std::string position_indicator() const override;
    color_pair text_color() const override;
    bool overwrite_mode() const override { return overwrite_; }
    bool shows_markers() const override { return true; }

private:
    void type_character(char character);
    void delete_backward();
    void delete_forward();
    void break_line();
    std::size_t indent_column(std::size_t line) const;
    void delete_block(text_range range);
    void paste();
    void perform_change(owned<zq_undo_data> change);

    bool save();
    void run_history_command(msg_id command);
    void notice_save();

    edit_flag edit_flags_ = edit_flag::none;
    zq_text_editor_undo undo_; // stays empty without edit_flag::undo
    bool auto_indent_ = true;
    bool overwrite_ = false;
};

} // namespace zq
