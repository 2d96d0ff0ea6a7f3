#include "viewers/tagged/uformat_viewer.h"

#include "ui/commands.h"
#include "ui/message_box.h"
#include "ui/progress.h"

namespace zq {
namespace {

constexpr int lines_per_step = 500;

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

std::optional<viewer_pos> zq_uformat_viewer::next_search_pos(const viewer_pos& pos) {
    const auto next = subs_.neighbour(pos, direction::down);
    return next ? std::optional(next->pos) : std::nullopt;
}

owned<zq_search_result> zq_uformat_viewer::find_physical(const zq_search_request& request, file_offset start,
                                                         file_offset end) {
    for (const owned<zq_sub>& sub : subs_.all()) {
        if (owned<zq_search_result> result = sub->search(request, start, end))
            return result;
    }
    return nullptr;
}

owned<zq_search_result> zq_uformat_viewer::find_visual(const zq_search_request& request, const viewer_pos& start) {
    const auto* regex = dynamic_cast<const zq_regex_search_request*>(&request);
    if (!regex)
        return nullptr;
    owned<zq_search_result> result;
    std::optional<shown_line> line = subs_.line_at(start);
    std::uint64_t searched = 0;
    const bool finished = run_with_progress([&](zq_text& progress) {
        for (int i = 0; line && i < lines_per_step; ++i, ++searched) {
            if (const auto match = regex->match(render_line(line->text, get_file()).text)) {
                result = make<zq_visual_search_result>(line->pos, match->column, match->length);
                return false;
            }
            line = subs_.neighbour(line->pos, direction::down);
        }
        progress.set_text(fmt_string("searching for '%s'... %qd lines", regex->text(), searched));
        return line.has_value();
    });
    return finished ? std::move(result) : nullptr;
}

} // namespace zq
