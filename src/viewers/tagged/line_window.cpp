/*
 * Moves a cursor over the selectable tags of a window's lines and scrolls the window along. The
 * state holds the top line, the cursor and the cursor's row, which counts from the top line and
 * may lie outside the window after scrolling. Lines are fetched anew from subs_, so the larger
 * movements first call settled_rows, which fits the state to the lines there now. They then offer
 * lines to try_line, which takes one that has a tag for the cursor and scrolls it into view.
 */
#include "viewers/tagged/line_window.h"

#include <algorithm>
#include <utility>

namespace zq {
namespace {

// How many lines are searched for the tag of an offset, and how many beyond the window for a tag just edited.
constexpr int offset_search_lines = 43;
constexpr int edit_search_margin = 16;

bool has_selectable(const shown_line& line) {
    return std::ranges::any_of(line.text.tags(), tag_is_selectable);
}

std::optional<int> row_of(const std::vector<shown_line>& rows, const viewer_pos& pos) {
    const auto found = std::ranges::find_if(rows, [&](const shown_line& row) { return row.pos.same_line(pos); });
    return found == rows.end() ? std::nullopt : std::optional<int>(found - rows.begin());
}

// The position of the line's first edit tag for which `wanted(tag, group)` holds.
template <class Predicate> std::optional<viewer_pos> find_edit_tag(const shown_line& line, Predicate wanted) {
    viewer_pos pos = line.pos;
    // The group and index are overwritten on the way, so they are those of the accepted tag when
    // the search stops. `wanted` sees edit tags alone.
    const bool found = find_selectable(line.text, [&](const tag& field, int group, int index) {
        pos.tag_group = group;
        pos.tag_index = index;
        return tag_get_class(field) == tag_class::edit && wanted(field, group);
    });
    return found ? std::optional(pos) : std::nullopt;
}

} // namespace

bool line_window::cursor_on_screen() const {
    return cursor().sub && state_.cursor_row >= 0 && state_.cursor_row < height();
}

std::optional<tag> line_window::cursor_tag() const {
    const auto line = subs_.line_at(cursor());
    const tag* field = line ? tag_get_selectable(line->text, cursor().tag_index, cursor().tag_group) : nullptr;
    return field ? std::optional(*field) : std::nullopt;
}

int line_window::tags_in_cursor_group() const {
    const auto line = subs_.line_at(cursor());
    return line ? tag_count_selectable_in_group(line->text, cursor().tag_group) : 0;
}

// Fits the state to the lines that exist now. A cursor whose line is in view gets its row
// corrected. One that was on screen but whose line is gone, or that was never placed, keeps its
// row as far as there are lines: row 9 of 6 lines becomes row 5. One scrolled out of view is left
// where it is. Without lines the state is reset.
std::vector<shown_line> line_window::settled_rows() {
    std::vector<shown_line> rows = subs_.lines_from(subs_.line_near(top()), direction::down, height());
    if (rows.empty()) {
        state_ = {};
        return rows;
    }
    state_.top = rows.front().pos;
    std::optional<int> row = row_of(rows, cursor());
    if (!row && (cursor_on_screen() || !cursor().sub))
        row = std::min<int>(state_.cursor_row, std::ssize(rows) - 1);
    if (row)
        place_cursor(rows[*row], rows[*row].pos, *row);
    return rows;
}

// Takes group and index from `wanted`, but the line from `line`. A group that the line lacks
// becomes 0, and the index is cut to the group's last tag: 5 in a group of 3 becomes 2. In a group
// without tags it is 0.
void line_window::place_cursor(const shown_line& line, const viewer_pos& wanted, int row) {
    int group = wanted.tag_group == keep_current ? cursor().tag_group : wanted.tag_group;
    if (group >= tag_count_groups(line.text))
        group = 0;
    const int index = wanted.tag_index == keep_current ? cursor().tag_index : wanted.tag_index;
    const int last_index = tag_count_selectable_in_group(line.text, group) - 1;
    state_.cursor = {line.pos.sub, line.pos.line, group, std::max(0, std::min(index, last_index))};
    state_.cursor_row = row;
}

// Moves to the line if it has a tag in the cursor's group, or in its last group when it has fewer.
bool line_window::try_line(const shown_line& line, int row) {
    viewer_pos wanted = line.pos;
    wanted.tag_group = std::min(cursor().tag_group, tag_count_groups(line.text) - 1);
    // A refusal leaves the state untouched, so callers can go on to the next line.
    if (tag_count_selectable_in_group(line.text, wanted.tag_group) == 0)
        return false;
    place_cursor(line, wanted, row);
    if (row < 0) {
        state_.top = line.pos;
        state_.cursor_row = 0;
    }
    scroll_to_cursor();
    return true;
}

void line_window::scroll_to_cursor() {
    // At a height of 20 and with the cursor at row 22, this scrolls 3 lines and leaves the cursor
    // at row 19.
    if (state_.cursor_row >= height())
        scroll(direction::down, state_.cursor_row - height() + 1);
}

// Stops when no more lines would come into view.
void line_window::scroll(direction way, int count) {
    // Downwards a full window has to remain: with a height of 20, a count of 3 and 22 lines from
    // the top on, it moves by 2. Upwards the top line alone counts as in view. The cursor stays on
    // its line, so its row shifts the other way.
    const int in_view = way == direction::down ? height() : 1;
    const std::vector<shown_line> lines = subs_.lines_from(subs_.line_at(top()), way, in_view + count);
    const int moved = static_cast<int>(lines.size()) - in_view;
    if (moved > 0) {
        state_.top = lines[moved].pos;
        state_.cursor_row -= moved * static_cast<int>(way);
    }
}

bool line_window::set_cursor(const viewer_pos& pos) {
    const auto line = subs_.line_at(pos);
    if (!line)
        return false;
    const std::optional<int> row = row_of(settled_rows(), pos);
    if (!row)
        state_.top = line->pos;
    place_cursor(*line, pos, row.value_or(0));
    return true;
}

bool line_window::line_step(direction way) {
    const std::vector<shown_line> rows = settled_rows();
    if (rows.empty())
        return false;
    const int step = static_cast<int>(way);
    const int count = static_cast<int>(rows.size());
    // A cursor outside the window enters at the near edge: from row -7, a step down starts at row
    // 0.
    int row = std::clamp(state_.cursor_row, -1, count) + step;
    for (; row >= 0 && row < count; row += step) {
        if (try_line(rows[row], row))
            return true;
    }
    const auto beyond = subs_.neighbour(way == direction::down ? rows.back().pos : rows.front().pos, way);
    if (beyond && try_line(*beyond, way == direction::down ? count : -1))
        return true;
    // Lets the user pass a stretch without tags. False tells that the cursor stayed on its line,
    // though the window may have moved.
    scroll(way, 1);
    return false;
}

bool line_window::page_step(direction way) {
    settled_rows();
    const int first_row = cursor_on_screen() ? state_.cursor_row : 0;
    const auto lines = subs_.lines_from(subs_.line_at(cursor_on_screen() ? cursor() : top()), way, height() + 1);
    // Tries the farthest line first, then nearer ones, but not the start itself at distance 0. At
    // a height of 20, a page down from row 5 reaches row 25, which scrolling turns into 19.
    for (int distance = static_cast<int>(lines.size()) - 1; distance > 0; --distance) {
        if (try_line(lines[distance], first_row + distance * static_cast<int>(way)))
            return true;
    }
    scroll(way, height());
    return false;
}

// Refuses an index outside the group; cursor_left and cursor_right rely on that to go on to the
// neighbouring line.
bool line_window::set_tag_index(int index) {
    if (!cursor_on_screen() || index < 0 || index >= tags_in_cursor_group())
        return false;
    state_.cursor.tag_index = index;
    return true;
}

bool line_window::cursor_home() {
    return set_tag_index(0);
}

bool line_window::cursor_end() {
    return set_tag_index(tags_in_cursor_group() - 1);
}

bool line_window::cursor_left() {
    return set_tag_index(cursor().tag_index - 1) || (line_step(direction::up) && cursor_end());
}

bool line_window::cursor_right() {
    return set_tag_index(cursor().tag_index + 1) || (line_step(direction::down) && cursor_home());
}

bool line_window::next_group() {
    const auto line = subs_.line_at(cursor());
    // A missing line counts as one group, so `line` isn't read below.
    const int groups = line ? tag_count_groups(line->text) : 1;
    if (groups == 1)
        return false;
    viewer_pos wanted = cursor();
    wanted.tag_group = (wanted.tag_group + 1) % groups;
    place_cursor(*line, wanted, state_.cursor_row);
    return true;
}

bool line_window::advance_past(const tag& edited) {
    bool passed = false;
    // The edited tag is known by kind, offset and bit, so it is found again even if the edit has
    // moved it to another line.
    const auto follows_edited = [&](const tag& field, int group) {
        if (group != cursor().tag_group)
            return false;
        const bool is_edited = field.kind == edited.kind && field.offset == edited.offset && field.bit == edited.bit;
        // Answers whether the edited tag came earlier, and notes this one afterwards, so the
        // edited tag itself isn't taken. The note lasts over the lines, as the next tag may be on
        // a later one.
        return std::exchange(passed, passed || is_edited);
    };
    auto line = subs_.line_at(top());
    for (int row = 0; line && row < height() + edit_search_margin; ++row) {
        if (const auto next = find_edit_tag(*line, follows_edited)) {
            place_cursor(*line, *next, row);
            scroll_to_cursor();
            return true;
        }
        line = subs_.neighbour(line->pos, direction::down);
    }
    return cursor_right();
}

void line_window::to_first_line() {
    state_.top = {};
    state_.cursor_row = 0;
    const std::vector<shown_line> rows = settled_rows();
    for (int row = 0; row < std::ssize(rows); ++row) {
        if (try_line(rows[row], row))
            return;
    }
}

void line_window::to_last_line() {
    const std::vector<shown_line> upwards = subs_.lines_from(subs_.last_line(), direction::up, height());
    if (upwards.empty())
        return;
    state_.top = upwards.back().pos;
    scroll(direction::down, height()); // instructions may come out differently when decoded from the top
    // Set after the scroll, which would shift it.
    state_.cursor_row = height() - 1;
    const std::vector<shown_line> rows = settled_rows();
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        if (try_line(rows[row], row))
            return;
    }
}

std::optional<viewer_pos> line_window::find_offset(file_offset offset) const {
    const auto start = subs_.line_of_offset(offset);
    auto line = start;
    for (int count = 0; line && count < offset_search_lines; ++count) {
        if (const auto pos = find_edit_tag(*line, [&](const tag& field, int) { return field.offset == offset; }))
            return pos;
        line = subs_.neighbour(line->pos, direction::down);
    }
    // Without an edit tag at the offset, the first line with something selectable is taken,
    // looking no further than a window's height, or else the offset's own line. The answer then
    // names no tag.
    const std::vector<shown_line> lines = subs_.lines_from(start, direction::down, height());
    if (lines.empty())
        return std::nullopt;
    const auto selectable = std::ranges::find_if(lines, has_selectable);
    const viewer_pos& pos = selectable == lines.end() ? lines.front().pos : selectable->pos;
    return viewer_pos{pos.sub, pos.line};
}

} // namespace zq
