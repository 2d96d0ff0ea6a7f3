/*
 * Paints the viewer's rows and puts the text cursor on the digit being edited. Drawing first lets
 * the window settle its top and cursor, then renders each line and walks its tags together with
 * their column spans. Columns count from the start of the rendered line, and xscroll_ is
 * subtracted when something is put on the screen. Tag colours come from the tags palette, where
 * edit tags mix several roles.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "viewers/lines/tag_value.h"

#include <algorithm>

namespace zq {
namespace {

constexpr color_pair clip_mark_color = make_color_pair(color::green, color::transparent);

bool is_modified(const tag& field, zq_streamfile& file) {
    const auto bit = field.kind == tag_kind::edit_bit ? std::optional<unsigned>(field.bit) : std::nullopt;
    return file.query({.command = file_command::is_modified, .offset = field.offset, .length = field.size, .bit = bit});
}

} // namespace

void zq_uformat_viewer::reload_palette() {
    zq_format_viewer::reload_palette();
    tags_palette_ = load_palette(palette_class::tags, "default");
}

void zq_uformat_viewer::draw() {
    complete_init();
    clear(get_color(generic_role::body));
    int row = 0;
    // settled_rows may move the top and the cursor, so it has to run before draw_line and
    // show_edit_cursor read them.
    for (const shown_line& line : window_.settled_rows())
        draw_line(row++, line);
    if (has_focus())
        show_edit_cursor();
}

void zq_uformat_viewer::draw_line(int row, const shown_line& line) {
    const rendered_line rendered = render_line(line.text, get_file());
    const auto print = [&](column_span span, color_pair color) {
        print_text(span.column - xscroll_, row, color, rendered.text_in(span));
    };
    const bool on_cursor_line = line.pos.same_line(cursor());
    const color_pair body = get_color(generic_role::body);
    color_pair text_color = body;
    int printed = 0;
    // These two count the way the cursor stores its place: index numbers the selectable tags and
    // starts again at 0 behind a group separator.
    int group = 0;
    int index = 0;
    for (std::size_t i = 0; i < rendered.spans.size(); ++i) {
        const tag& field = line.text.tags()[i];
        const column_span span = rendered.spans[i];
        print({printed, span.column - printed}, text_color);
        printed = span.end();

        tag_focus focus = tag_focus::none;
        // A tag with the cursor's index in another group is its twin: for a cursor at group 0,
        // index 2, that is index 2 of group 1. Without focus, the cursor's own tag is drawn as a
        // twin too.
        if (tag_is_selectable(field) && index++ == cursor().tag_index && on_cursor_line)
            focus = group == cursor().tag_group && has_focus() ? tag_focus::cursor : tag_focus::twin;
        if (field.kind == tag_kind::group_separator) {
            ++group;
            index = 0;
        } else if (field.kind == tag_kind::color) {
            // A colour tag prints nothing itself. It colours the plain text behind it up to the
            // next colour tag; one without a colour returns to the body colour.
            text_color = field.color.value_or(body);
        } else {
            print(span, tag_color(field, focus));
        }
    }
    const auto line_width = static_cast<int>(rendered.text.size());
    print({printed, std::max(0, line_width - printed)}, text_color);
    draw_clip_marks(row, line_width);
}

void zq_uformat_viewer::draw_clip_marks(int row, int line_width) {
    // The marks overwrite text, so they come after it. With width 80 and xscroll_ 5, a line of 85
    // columns just fits and one of 86 gets the mark.
    if (line_width - xscroll_ > width())
        put_char(width() - 1, row, clip_mark_color, '>');
    if (xscroll_ > 0 && line_width > 0)
        put_char(0, row, clip_mark_color, '<');
}

color_pair zq_uformat_viewer::tag_color(const tag& field, tag_focus focus) {
    if (tag_get_class(field) != tag_class::sel)
        return edit_tag_color(field, focus);
    switch (focus) {
    case tag_focus::cursor: return palette_color(tags_palette_, tags_role::sel_cursor_focused);
    case tag_focus::twin: return palette_color(tags_palette_, tags_role::sel_cursor_unfocused);
    default: return palette_color(tags_palette_, tags_role::sel);
    }
}

color_pair zq_uformat_viewer::edit_tag_color(const tag& field, tag_focus focus) {
    color_pair result = palette_color(tags_palette_, tags_role::edit);
    const auto mix_in = [&](tags_role role) { result = mix_color_pairs(result, palette_color(tags_palette_, role)); };
    if (field.kind != tag_kind::separator && is_modified(field, get_file()))
        mix_in(tags_role::edit_modified);
    // Decided by the field's first byte alone, whatever the field's size.
    if (selection_.contains(field.offset))
        mix_in(tags_role::edit_selected);
    if (focus == tag_focus::twin)
        mix_in(tags_role::edit_cursor_unfocused);
    else if (focus == tag_focus::cursor)
        mix_in(in_edit_mode() ? tags_role::edit_cursor_edit : tags_role::edit_cursor_select);
    return result;
}

std::optional<column_span> zq_uformat_viewer::cursor_span() {
    const auto line = window_.cursor_on_screen() ? subs_.line_at(cursor()) : std::nullopt;
    const placed_tag* field = line ? tag_get_selectable(line->text, cursor().tag_index, cursor().tag_group) : nullptr;
    if (!field)
        return std::nullopt;
    // Spans run parallel to the line's tags, so the tag's index, taken from its address, finds its
    // span.
    return render_line(line->text, get_file()).spans[field - line->text.tags().data()];
}

void zq_uformat_viewer::show_edit_cursor() {
    const std::optional<tag> field = editable_tag();
    const std::optional<column_span> span = field ? cursor_span() : std::nullopt;
    if (span) {
        place_cursor(span->column + tag_get_digit_column(*field, digit_in(*field)) - xscroll_,
                     window_.get_state().cursor_row);
    } else {
        hide_cursor();
    }
}

// Keeps the tag clear of the clip marks in the first and the last column; of one too wide for that, its start.
void zq_uformat_viewer::scroll_to_cursor_column() {
    if (const std::optional<column_span> span = cursor_span()) {
        // With width 80, a tag in columns 90 to 93 has least 15 and most 89. From xscroll_ 0 the
        // view goes to 15, which puts the tag in screen columns 75 to 78. Where least exceeds
        // most, the min lets most win.
        const int least = span->end() - width() + 1;
        const int most = span->column - 1;
        xscroll_ = std::max(0, std::min(std::max(xscroll_, least), most));
    }
}

} // namespace zq
