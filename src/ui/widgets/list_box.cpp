#include "ui/widgets/list_box.h"

#include "core/strings.h"
#include "ui/dialog.h"
#include "ui/dialog_data.h"
#include "ui/glyphs.h"

#include <algorithm>

namespace zq {
namespace {

constexpr char separator_glyphs[] = {' ', glyph::vertical_line, ' '};
constexpr std::string_view column_separator{separator_glyphs, std::size(separator_glyphs)};
constexpr std::size_t max_quick_find_length = 99;

int length_of(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

void zq_listbox::init(const bounds& area, listbox_option option) {
    zq_view::init(area, view_option::own_buffer | view_option::selectable | view_option::resizable);
    set_resize_rule(stretch_with_owner);
    quick_find_enabled_ = option == listbox_option::quick_find;
}

std::optional<int> zq_listbox::cursor_entry() const {
    const int count = entry_count();
    if (count == 0)
        return std::nullopt;
    return std::min(cursor_index_, count - 1);
}

int zq_listbox::visible_rows() const {
    return std::clamp(entry_count(), 1, std::max(1, height()));
}

void zq_listbox::settle(int top, int cursor) {
    const int count = std::max(1, entry_count());
    const int rows = visible_rows();
    cursor_index_ = std::clamp(cursor, 0, count - 1);
    top_entry_ = std::clamp(top, 0, count - 1);
    if (cursor_index_ < top_entry_ || cursor_index_ >= top_entry_ + rows)
        top_entry_ = cursor_index_;
    if (top_entry_ + rows > count)
        top_entry_ = top_entry_ == cursor_index_ ? std::max(0, cursor_index_ - rows + 1) : count - rows;
    mark_dirty();
}

void zq_listbox::scroll_to(int top, int cursor) {
    settle(top, cursor);
    on_cursor_moved();
}

void zq_listbox::goto_position(int entry) {
    quick_find_buffer_.clear();
    scroll_to(top_entry_, entry);
}

int zq_listbox::move_cursor(int steps) {
    const int from = cursor_entry().value_or(0);
    const int to = std::clamp(from + steps, 0, std::max(0, entry_count() - 1));
    scroll_to(std::clamp(top_entry_, to - visible_rows() + 1, to), to);
    return std::abs(to - from);
}

int zq_listbox::cursor_up(int steps) {
    return move_cursor(-steps);
}

int zq_listbox::cursor_down(int steps) {
    return move_cursor(steps);
}

void zq_listbox::update() {
    scroll_to(top_entry_, cursor_index_);
}

void zq_listbox::reset_position() {
    top_entry_ = cursor_index_ = x_offset_ = 0;
    quick_find_buffer_.clear();
    mark_dirty();
}

void zq_listbox::save_view_state() {
    send_msg(*application, msg_push_view_state, make<zq_listbox_vstate>(top_entry_, cursor_index_), this);
}

void zq_listbox::handle_msg(view_msg& msg) {
    if (const auto* state = msg.data1.object<zq_listbox_vstate>(); state && msg.msg == msg_restore_view_state) {
        scroll_to(state->top_entry, state->cursor_entry);
        clear_msg(msg);
        return;
    }
    zq_widget::handle_msg(msg);
}

bool zq_listbox::handle_key(key_code key) {
    switch (key) {
    case key_left:
    case key_ctrl_left: x_offset_ = std::max(0, x_offset_ - 1); return true;
    case key_right:
    case key_ctrl_right: ++x_offset_; return true;
    default: break;
    }
    if (const auto steps = cursor_steps(key)) {
        quick_find_buffer_.clear();
        move_cursor(*steps);
        return true;
    }
    return quick_find_enabled_ && handle_quick_find_key(key);
}

std::optional<int> zq_listbox::cursor_steps(key_code key) const {
    const int page = visible_rows() - 1;
    switch (key) {
    case key_up: return -1;
    case key_down: return 1;
    case key_pgup: return -page;
    case key_pgdn: return page;
    case key_home:
    case key_ctrl_pgup: return -entry_count();
    case key_end:
    case key_ctrl_pgdn: return entry_count();
    default: return std::nullopt;
    }
}

bool zq_listbox::handle_quick_find_key(key_code key) {
    if (is_printable_key(key))
        return quick_find_buffer_.size() < max_quick_find_length &&
               find_typed(quick_find_buffer_ + static_cast<char>(key));
    if (quick_find_buffer_.empty())
        return false;
    if (key == key_backspace) {
        quick_find_buffer_.pop_back();
        find_typed(quick_find_buffer_);
    } else if (key == key_tab) {
        find_typed(quick_find_completion(quick_find_buffer_).substr(0, max_quick_find_length));
    } else {
        return false;
    }
    return true;
}

bool zq_listbox::find_typed(std::string prefix) {
    const auto match = quick_find(prefix);
    if (match) {
        quick_find_buffer_ = std::move(prefix);
        scroll_to(top_entry_, *match);
    }
    return match.has_value();
}

std::size_t zq_listbox::matching_length(std::string_view a, std::string_view b) const {
    return common_prefix_len(a, b);
}

std::optional<int> zq_listbox::quick_find(std::string_view prefix) const {
    for (int entry = 0, count = entry_count(); entry < count; ++entry) {
        if (matching_length(quick_find_text(entry), prefix) == prefix.size())
            return entry;
    }
    return std::nullopt;
}

std::string zq_listbox::quick_find_completion(std::string_view prefix) const {
    std::optional<std::string> common;
    for (int entry = 0, count = entry_count(); entry < count; ++entry) {
        const std::string text = quick_find_text(entry);
        if (matching_length(text, prefix) == prefix.size())
            common = common ? common->substr(0, matching_length(*common, text)) : text;
    }
    return common.value_or(std::string(prefix));
}

void zq_listbox::attach_title(zq_listbox_title& title) {
    title_ = &title;
    title.list_ = this;
    mark_dirty();
}

int zq_listbox::column_width(int column) const {
    return column < std::ssize(column_widths_) ? column_widths_[column] : 0;
}

void zq_listbox::widen_column(int column, int width) {
    if (column >= std::ssize(column_widths_))
        column_widths_.resize(column + 1);
    column_widths_[column] = std::max(column_widths_[column], width);
}

int zq_listbox::column_x(int column) const {
    int x = 0;
    for (int before = 0; before < column; ++before)
        x += column_width(before) + length_of(column_separator);
    return x;
}

int zq_listbox::print_columns(zq_view& view, int x, int row, color_pair color,
                              std::span<const std::string> texts) const {
    int end = x;
    for (int column = 0; column < std::ssize(texts); ++column) {
        const int start = x + column_x(column);
        if (column > 0)
            view.print_text(start - length_of(column_separator), row, color, column_separator);
        view.print_text(start, row, color, texts[column]);
        end = start + length_of(texts[column]);
    }
    return end;
}

void zq_listbox::widen_columns(std::span<const std::string> texts) {
    for (int column = 0; column < std::ssize(texts); ++column)
        widen_column(column, length_of(texts[column]));
}

std::vector<std::vector<std::string>> zq_listbox::shown_texts() const {
    std::vector<std::vector<std::string>> rows(std::min(visible_rows(), entry_count()));
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < column_count(); ++column)
            rows[row].push_back(entry_text(column, top_entry_ + row));
    }
    return rows;
}

color_pair zq_listbox::row_color(bool selected) const {
    if (has_focus())
        return get_color(selected ? generic_role::list_focused_selected : generic_role::list_focused_unselected);
    return get_color(selected ? generic_role::list_unfocused_selected : generic_role::list_unfocused_unselected);
}

void zq_listbox::draw() {
    // The size or the entries may have changed.
    settle(top_entry_, cursor_index_);
    const auto rows = shown_texts();
    for (const auto& texts : rows)
        widen_columns(texts);
    if (const auto* title = dynamic_cast<zq_listbox_title*>(title_.get()))
        widen_columns(title->texts_);

    const auto thumb = percent_thumb(top_entry_, height(), entry_count());
    const int text_width = thumb ? width() - 1 : width();
    clear(row_color(false));
    for (int row = 0; row < std::ssize(rows); ++row)
        draw_row(row, rows[row], text_width);
    if (thumb)
        draw_scrollbar(*this, {text_width, 0, 1, height()}, orientation::vertical, *thumb);
    if (has_focus())
        show_quick_find_cursor();
}

void zq_listbox::draw_row(int row, std::span<const std::string> texts, int text_width) {
    const color_pair color = row_color(top_entry_ + row == cursor_index_);
    fill(0, row, width(), 1, color, ' ');
    const int end = print_columns(*this, -x_offset_, row, color, texts);
    for (int column = 0; column < std::ssize(texts); ++column) {
        if (const auto own_color = entry_color(column, top_entry_ + row))
            print_text(column_x(column) - x_offset_, row, *own_color, texts[column]);
    }
    if (end > text_width)
        put_char(text_width - 1, row, color, '>');
    if (x_offset_ > 0)
        put_char(0, row, color, '<');
}

void zq_listbox::show_quick_find_cursor() {
    if (quick_find_buffer_.empty() || entry_count() == 0) {
        hide_cursor();
        return;
    }
    // The searched text may leave out a mark at the start of the column.
    const std::size_t start = entry_text(key_column(), cursor_index_).find(quick_find_text(cursor_index_));
    const int mark_length = start == std::string::npos ? 0 : static_cast<int>(start);
    place_cursor(column_x(key_column()) + mark_length + length_of(quick_find_buffer_) - x_offset_,
                 cursor_index_ - top_entry_);
}

void zq_listbox::redraw() {
    zq_view::redraw();
    // Drawing the entries may have widened the columns.
    if (zq_view* title = title_.get())
        title->redraw();
}

int zq_listbox::data_size() const {
    return sizeof(listbox_data);
}

void zq_listbox::export_data(zq_object_stream& stream) const {
    put_record_int(stream, top_entry_);
    put_record_int(stream, cursor_index_);
}

void zq_listbox::import_data(zq_object_stream& stream) {
    const int top = get_record_int(stream);
    scroll_to(top, get_record_int(stream));
}

void zq_listbox_title::init(const bounds& area, std::vector<std::string> texts) {
    zq_view::init(area, view_option::resizable, "zq_listbox_title");
    set_resize_rule({.horizontal = on_resize::stretch});
    texts_ = std::move(texts);
}

void zq_listbox_title::set_texts(std::vector<std::string> texts) {
    texts_ = std::move(texts);
    if (zq_view* list = list_.get())
        list->mark_dirty();
}

void zq_listbox_title::draw() {
    const color_pair color = get_color(generic_role::body);
    clear(color);
    if (const auto* list = dynamic_cast<zq_listbox*>(list_.get()))
        list->print_columns(*this, 0, 0, color, texts_);
}

} // namespace zq
