#include "ui/widgets/input_field.h"

#include "core/store/object_stream.h"
#include "ui/dialog_data.h"

#include <algorithm>

namespace zq {

std::string_view zq_inputfield::line_buffer::selection() const {
    return std::string_view(text).substr(selection_start, selection_end - selection_start);
}

bool zq_inputfield::line_buffer::insert_byte(int position, char byte) {
    if (length() >= max_length)
        return false;
    text.insert(position, 1, byte);
    if (selection_end > position)
        ++selection_end;
    if (selection_start > position)
        ++selection_start;
    return true;
}

void zq_inputfield::line_buffer::erase(int position, int count) {
    text.erase(position, count);
    for (int* mark : {&cursor, &selection_start, &selection_end})
        *mark -= std::clamp(*mark - position, 0, count);
}

void zq_inputfield::line_buffer::select_range(int from, int to) {
    if (selection().empty() || (from != selection_start && from != selection_end))
        selection_start = selection_end = from;
    (from == selection_start ? selection_start : selection_end) = to;
    if (selection_start > selection_end)
        std::swap(selection_start, selection_end);
}

void zq_inputfield::init(const bounds& area, int max_length) {
    zq_view::init(area, view_option::selectable, "some inputfield");
    buffer_ = std::make_shared<line_buffer>();
    buffer_->max_length = max_length;
}

void zq_inputfield::set_text(std::string_view text) {
    line_buffer& line = buffer();
    line.text = text.substr(0, line.max_length);
    line.selection_start = 0;
    line.cursor = line.selection_end = line.length();
    display_offset_ = 0;
    mark_dirty();
}

void zq_inputfield::set_cursor(int position) {
    if (position >= 0 && position < buffer().length())
        buffer().cursor = position;
}

void zq_inputfield::attach(zq_inputfield& other) {
    buffer_ = other.buffer_;
    attached_ = true;
    display_offset_ = 0;
    insert_mode_ = true;
}

int zq_inputfield::row_length() const {
    return std::max(1, width() - 2);
}

void zq_inputfield::row_up(int bytes_per_row) {
    int& cursor = buffer().cursor;
    if (cursor - display_offset_ < bytes_per_row)
        display_offset_ = std::max(0, display_offset_ - bytes_per_row);
    cursor = std::max(0, cursor - bytes_per_row);
}

void zq_inputfield::draw() {
    if (has_focus())
        scroll_to_cursor();
    else if (display_offset_ >= buffer().length()) // an attached field has shortened the text
        display_offset_ = 0;

    clear(field_color());
    if (display_offset_ > 0)
        draw_mark(0, 0, '<');
    draw_content();
    if (!has_focus())
        return;
    const int cell = cursor_cell();
    place_cursor(1 + cell % row_length(), cell / row_length(),
                 insert_mode_ ? cursor_shape::underline : cursor_shape::block);
}

color_pair zq_inputfield::field_color() const {
    return get_color(has_focus() ? generic_role::input_focused : generic_role::input_unfocused);
}

void zq_inputfield::draw_cells(int first_cell, std::string_view text, color_pair color) {
    const int end = std::min(first_cell + static_cast<int>(text.size()), visible_cells());
    for (int cell = std::max(0, first_cell); cell < end; ++cell)
        put_char(1 + cell % row_length(), cell / row_length(), color, text[cell - first_cell]);
}

void zq_inputfield::draw_mark(int x, int y, char mark) {
    put_char(x, y, get_color(generic_role::input_clip_chars), mark);
}

int zq_inputfield::data_size() const {
    return sizeof(inputfield_data);
}

void zq_inputfield::export_data(zq_object_stream& stream) const {
    if (attached_) {
        skip_record(stream, sizeof(inputfield_data));
        return;
    }
    put_record_int(stream, buffer_->length());
    stream.put_binary(bytes_of(text()));
}

void zq_inputfield::import_data(zq_object_stream& stream) {
    if (attached_) {
        skip_record(stream, sizeof(inputfield_data));
        return;
    }
    const int length = std::max(0, get_record_int(stream));
    set_text(text_of(stream.get_binary_alloc(length)));
}

} // namespace zq
