/*
 * Shows a file as rows of bytes and converts between file offsets and positions, which are a row's
 * start plus a column. The conversion to a position depends on the current line length, so
 * whatever must survive a change of that length is held as an offset and goes back through
 * show_byte. The commands for entropy and display width are dealt with here, and messages without
 * a case of their own go to the base viewer.
 */
#include "viewers/binary/hex_viewer.h"

#include "core/numbers.h"
#include "core/statistics.h"
#include "ui/input_box.h"
#include "ui/menus/context_menu.h"
#include "ui/message_box.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::size_t entropy_sample_size = 64;
// The error text in ask_for_line_length spells this limit out, so the two must change together.
constexpr unsigned longest_line = 32;
constexpr int max_line_length_text = 32;

constexpr menu_row local_menu[] = {
    {"~Block operations", cmd_block_operations, "Ctrl+B", key_ctrl_b},
    {"~Replace", cmd_replace, "Ctrl+E", key_ctrl_e},
    {"~Entropy", cmd_hex_entropy, "Ctrl+T", key_ctrl_t},
    {"~Change display width...", cmd_hex_line_length, "Ctrl+O", key_ctrl_o},
};

// Kept as offsets, since the line length may have changed by the time the state is restored.
class hex_vstate : public Object {
public:
    file_offset top = 0;
    file_offset cursor = 0;
    int tag_group = 0;
    selection_range selection;
};

} // namespace

void zq_hex_viewer::init(const bounds& area, zq_streamfile& file, zq_format_group* group) {
    zq_uformat_viewer::init(area, hex_viewer_name, viewer_capability::all, file, group);
    set_search_modes(search_modes::all);
    hex_sub_ = &add_sub<zq_hex_file_sub>();
}

void zq_hex_viewer::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_get_local_menu: msg.answer(make<zq_context_menu>("~Local-Hex", local_menu)); return;
    case msg_file_size_changed: restart_after_resize(msg); return;
    case cmd_hex_entropy: show_entropy(); break;
    case cmd_hex_line_length: ask_for_line_length(); break;
    default: zq_uformat_viewer::handle_msg(msg); return;
    }
    // Reached by the two menu commands alone; the other cases return first and leave the message
    // as their handler left it.
    clear_msg(msg);
}

owned<Object> zq_hex_viewer::create_vstate() {
    auto state = make<hex_vstate>();
    state->top = top().line.position;
    state->cursor = *pos_to_offset(cursor());
    state->tag_group = cursor().tag_group;
    state->selection = get_selection();
    return state;
}

void zq_hex_viewer::restore_vstate(const Object& state) {
    // A state of another type is ignored, and the view stays where it is.
    if (const auto* saved = dynamic_cast<const hex_vstate*>(&state)) {
        show_byte(saved->cursor, saved->tag_group, saved->top);
        set_selection(saved->selection);
    }
}

void zq_hex_viewer::show_byte(file_offset offset, int tag_group, file_offset top_offset) {
    viewer_pos byte = *offset_to_pos(offset);
    // offset_to_pos always picks group 0, so the wanted group has to be put in afterwards.
    byte.tag_group = tag_group;
    reposition(*offset_to_pos(top_offset), byte);
}

std::optional<file_offset> zq_hex_viewer::pos_to_offset(const viewer_pos& pos) {
    // A negative index counts as the row's first byte.
    return pos.line.position + std::max(0, pos.tag_index);
}

std::optional<viewer_pos> zq_hex_viewer::offset_to_pos(file_offset offset) {
    // Rows start at multiples of the line length: with 16 bytes a line, offset 35 is column 3 of
    // the row at 32.
    const file_offset column = offset % hex_sub_->get_line_length();
    return viewer_pos{hex_sub_, {offset - column}, 0, static_cast<int>(column)};
}

std::optional<viewer_pos> zq_hex_viewer::number_to_pos(qword number) {
    // Unlike offset_to_pos, this refuses a number outside the shown range.
    return hex_sub_->contains(number) ? offset_to_pos(number) : std::nullopt;
}

std::optional<eval_value> zq_hex_viewer::symbol_handler(std::string_view name) {
    return name == "$" ? std::optional(eval_value::from_qword(*pos_to_offset(cursor()))) : std::nullopt;
}

std::optional<scroll_thumb> zq_hex_viewer::vscroll_info() {
    const file_offset size = hex_sub_->size();
    // The top may lie beyond the end once the file has shrunk; the limit keeps size - start from
    // wrapping around. With 1000 bytes, 20 rows of 16 and the top at 800, the thumb covers
    // min(320, 200) = 200 bytes.
    const file_offset start = std::min(top().line.position, size);
    return percent_thumb(start, std::min(file_offset{hex_sub_->get_line_length()} * height(), size - start), size);
}

void zq_hex_viewer::show_entropy() {
    std::array<std::uint8_t, entropy_sample_size> sample{};
    const std::optional<file_offset> offset = current_offset();
    // Needs a full sample: with fewer than 64 bytes left after the offset, no box appears.
    if (offset && read_at_offset(*offset, sample) == sample.size())
        information_box("64-byte entropy at offset %08x: %d %%", *offset, randomness_estimate(sample));
}

void zq_hex_viewer::ask_for_line_length() {
    std::string text = std::to_string(hex_sub_->get_line_length());
    if (!input_box("Change display width", "~Line length (Bytes)", text, max_line_length_text))
        return;
    std::string_view digits = text;
    skip_blanks(digits);
    // Takes the digits up to the first space, so "16 bytes" gives 16. Text that does not parse
    // becomes 0, which the range check below rejects.
    const qword length = parse_digits(digits.substr(0, digits.find(' ')), decimal_base).value_or(0);
    if (length == 0 || length > longest_line) {
        error_box("Line length must be > 0 and <= 32!");
        return;
    }
    const file_offset cursor_offset = *pos_to_offset(cursor());
    hex_sub_->set_line_length(static_cast<unsigned>(length));
    // The same byte stays under the cursor while the rows are cut anew: going from 16 to 24 bytes
    // a line, offset 35 moves from row 32, column 3 to row 24, column 11.
    show_byte(cursor_offset, cursor().tag_group, top().line.position);
}

owned<zq_view> hex_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    return make<zq_hex_viewer>(area, file, &group);
}

} // namespace zq
