/*
 * Opens two modal windows that change a field by way of its table: one lists the possible values,
 * the other shows the bits as lines with a tag each. The value list writes the chosen value
 * through the calling viewer, once that has agreed to edit mode. The flags window edits the same
 * file in a nested viewer while the dialog runs; the dialog's result then decides whether to save
 * or to open another view.
 */
#include "viewers/tagged/tag_dialogs.h"

#include "core/numbers.h"
#include "ui/widgets/form.h"
#include "ui/widgets/text_list_box.h"
#include "viewers/lines/mask_sub.h"
#include "viewers/lines/tag_value.h"
#include "viewers/tagged/uformat_viewer.h"
#include "viewers/view_chooser.h"

#include <algorithm>

namespace zq {
namespace {

constexpr view_size dialog_size{60, 14};
constexpr int value_list_columns = 2;
constexpr std::size_t least_flag_text_width = 26;
constexpr int button_view_in = 100;

// Esc closes the window. Left to the base class, it would also discard every pending edit of the file.
class flags_viewer : public zq_uformat_viewer {
public:
    void handle_msg(view_msg& msg) override {
        mark_dirty(); // changes of the edit mode are announced only to the file's window
        if (msg.msg != msg_key_pressed || msg.key() != key_esc)
            zq_uformat_viewer::handle_msg(msg);
    }

    // The window has to close before another view comes to the front, or it would keep the keyboard from behind it.
    key_label function_key(key_code key, bool execute) override {
        if (key == key_f9 && execute)
            modal_root->set_state(dialog_state::accepted, button_view_in);
        // The base class gets execute as false for F9, so it still supplies the label but opens no
        // view from inside the dialog.
        return zq_uformat_viewer::function_key(key, execute && key != key_f9);
    }
};

std::string value_text(const tag& field, qword value) {
    std::string text = "0x";
    // Asks for as many digits as the field can hold: 2 bytes give 2 * 8 / 4 = 4.
    write_hex(text, value, field.size * bits_per_byte / bits_per_hex_digit);
    return text;
}

// Table keys count bits from the least significant one. Bit 9 of a 4-byte big-endian field is bit
// 1 of value byte 1, which lies at offset + 4 - 1 - 1 = offset + 2; in a little-endian field it
// lies at offset + 1.
tag bit_of(const tag& flags, unsigned bit) {
    const unsigned byte = bit / bits_per_byte;
    const unsigned byte_in_file = flags.order == byte_order::big_endian ? flags.size - 1 - byte : byte;
    return tag_make_edit_bit(flags.offset + byte_in_file, bit % bits_per_byte);
}

void add_flag_lines(zq_mask_sub& sub, const tag& flags, text_table rows) {
    // The widest text has to be known before the first line is built, or the bit tags would not
    // share a column.
    std::size_t text_width = least_flag_text_width;
    for (const text_table_row& row : rows)
        text_width = std::max(text_width, std::string_view(row.text).size() + 1);
    for (const text_table_row& row : rows)
        sub.add_line(tagged_line(row.text).pad_to(text_width) << bit_of(flags, row.key));
}

} // namespace

void show_value_list(zq_format_viewer& viewer, const tag& description) {
    const std::optional<qword> current = read_tag_value(description, viewer.get_file());
    if (!current)
        return;
    const owned<zq_dialog> dialog = make_dialog(dialog_size, "desc");
    auto& list = dialog->add<zq_text_listbox>(dialog->client_area(), value_list_columns, 1);
    int current_row = 0;
    // The ids double as indexes into description.table, which is how the choice is looked up
    // below. A value that the table lacks leaves the cursor on row 0.
    for (int id = 0; const text_table_row& row : description.table) {
        if (row.key == *current)
            current_row = id;
        list.add_entry(id++, {value_text(description, row.key), row.text});
    }
    list.update();
    list.goto_id(current_row);

    if (dialog->run_dialog() == button_cancel || !list.cursor_id())
        return;
    const qword chosen = description.table[*list.cursor_id()].key;
    // Choosing the value already there neither asks for edit mode nor writes.
    if (chosen != *current && viewer.request_edit_mode())
        viewer.write_at_offset(description.offset, encode_tag_value(description, chosen));
}

void show_flags_window(zq_format_viewer& viewer, const tag& flags) {
    const bool has_title = !flags.table.empty() && flags.table.front().key == flags_title;
    const owned<zq_dialog> dialog = make_dialog(dialog_size, has_title ? flags.table.front().text : "");
    auto& bits = dialog->add<flags_viewer>(dialog->client_area(), "flags", viewer_capability::edit, viewer.get_file(),
                                           viewer.get_group());
    add_flag_lines(bits.add_sub<zq_mask_sub>(0), flags, flags.table.subspan(has_title ? 1 : 0));
    dialog->set_palette_name(viewer.get_palette_name()); // the tags' colours are chosen for a viewer's background

    const int result = dialog->run_dialog();
    if (result == button_ok)
        bits.save_modifications();
    else if (result == button_view_in)
        show_in_chosen_view(viewer, bits.current_offset().value_or(flags.offset));
}

} // namespace zq
