/*
 * Searches and replaces, in two ways: physically, by file offset, with the subs doing the work,
 * and visually, by matching a regular expression against the lines as rendered. ask_and_search
 * takes a query from the dialog, run_query picks the way and the starting point, and the result is
 * then shown or a message box tells why not. A null result stands for no match.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "ui/commands.h"
#include "ui/message_box.h"
#include "ui/progress.h"
#include "viewers/search/range_search.h"
#include "viewers/search/replace_dialog.h"
#include "viewers/search/search_dialog.h"

namespace zq {
namespace {

constexpr int lines_per_step = 500;

// On the tag in that column, or else on the next one if there is any.
viewer_pos pos_at_column(const shown_line& line, const rendered_line& shown, int column) {
    viewer_pos pos = line.pos;
    find_selectable(line.text, [&](const placed_tag& field, int group, int index) {
        // For a match at column 12, a tag in columns 10 and 11 ends at 12 and is passed over,
        // while one in 12 and 13 is taken. If no tag qualifies, the line's own position is kept.
        if (shown.spans[&field - line.text.tags().data()].end() <= column)
            return false;
        pos.tag_group = group;
        pos.tag_index = index;
        return true;
    });
    return pos;
}

} // namespace

bool zq_uformat_viewer::handle_search_key(key_code key) {
    if (!can(viewer_capability::search))
        return false;
    switch (key) {
    case key_ctrl_f: send_msg(*this, cmd_search); return true;
    case key_ctrl_l:
    case key_shift_f7:
        if (!continue_search())
            information_box(has_searched() ? "no further matches" : "you must 'search' first !");
        return true;
    default: return false;
    }
}

void zq_uformat_viewer::ask_and_search() {
    const std::optional<search_query> query = run_search_dialog(*this, search_mode_mask_);
    if (!query)
        return;
    // Covers the display as well as the search, so an exception from either ends in a message.
    try {
        const owned<zq_search_result> result = run_query(*query);
        if (!result)
            information_box("not found");
        else if (!show_search_result(*result))
            information_box("couldn't display result (internal error)");
    } catch (const zq_exception& error) {
        error_box("error: %s", error.text());
    }
}

owned<zq_search_result> zq_uformat_viewer::run_query(const search_query& query) {
    const std::optional<viewer_pos> here = current_pos();
    if (!here)
        return nullptr;
    if (query.request->cls() == search_class::visual)
        return search_visual(*query.request, query.start_line.value_or(*here));

    // A start given in the query comes first, then the offset at the cursor, and last the one that
    // the cursor's position converts to.
    std::optional<file_offset> start = query.start ? query.start : current_offset();
    if (!start && !(start = pos_to_offset(*here)))
        throw zq_msg_exception("Internal error: can't convert viewer_pos to offset");
    return search_physical(*query.request, *start, query.end.value_or(no_search_end));
}

void zq_uformat_viewer::ask_and_replace() {
    // Edit mode has to come before the dialog, because the replacing is done by the time that
    // returns.
    if (!request_edit_mode())
        return;
    if (const std::uint64_t count = run_replace_dialog(*this, search_mode_mask_); count > 0) {
        send_msg(*this, msg_content_changed);
        information_box("%qd replacement(s) made", count);
    }
}

std::optional<viewer_pos> zq_uformat_viewer::next_search_pos(const viewer_pos& pos) {
    const auto next = subs_.neighbour(pos, direction::down);
    return next ? std::optional(next->pos) : std::nullopt;
}

owned<zq_search_result> zq_uformat_viewer::find_physical(const zq_search_request& request, file_offset start,
                                                         file_offset end) {
    // The first sub with a match ends the search, so the order of the subs decides, not the lowest
    // offset among all matches.
    for (const owned<zq_sub>& sub : subs_.all()) {
        if (owned<zq_search_result> result = sub->search(request, start, end))
            return result;
    }
    return nullptr;
}

std::optional<searched_stretch> zq_uformat_viewer::plainly_searched_stretch() {
    const auto& subs = subs_.all();
    // One stretch can speak for the whole viewer only while it has a single sub; otherwise the
    // answer is empty.
    return subs.size() == 1 ? subs.front()->plainly_searched_stretch(get_file()) : std::nullopt;
}

owned<zq_search_result> zq_uformat_viewer::find_visual(const zq_search_request& request, const viewer_pos& start) {
    const auto* regex = dynamic_cast<const zq_regex_search_request*>(&request);
    if (!regex)
        return nullptr;
    owned<zq_search_result> result;
    std::optional<shown_line> line = subs_.line_at(start);
    std::uint64_t searched = 0;
    const bool finished = run_with_progress([&](zq_text& progress) {
        // line and searched live outside the step, so the next one goes on where this one stopped.
        // With 1200 lines and no match, two steps of 500 return true; the third runs out of lines
        // after 200 and returns false.
        for (int i = 0; line && i < lines_per_step; ++i, ++searched) {
            const rendered_line shown = render_line(line->text, get_file());
            // Matches the whole line, even on the first one, whatever tag the start position names
            // in it.
            if (const auto match = regex->match(shown.text)) {
                result = make<zq_visual_search_result>(pos_at_column(*line, shown, match->column), match->column,
                                                       match->length);
                return false;
            }
            line = subs_.neighbour(line->pos, direction::down);
        }
        progress.set_text(fmt_string("searching for '%s'... %qd lines", regex->text(), searched));
        return line.has_value();
    });
    // A match is handed out only if the run was finished; otherwise the caller sees the same null
    // as for no match.
    return finished ? std::move(result) : nullptr;
}

} // namespace zq
