#include "viewers/lines/sub_list.h"

namespace zq {
namespace {

std::optional<shown_line> fetch(zq_sub& sub, line_locator line) {
    auto text = sub.get_line(line);
    if (!text)
        return std::nullopt;
    return shown_line{{&sub, line, keep_current, keep_current}, std::move(*text)};
}

} // namespace

void sub_list::append(owned<zq_sub> sub) {
    indexes_[sub.get()] = subs_.size();
    subs_.push_back(std::move(sub));
}

void sub_list::clear() {
    indexes_.clear();
    subs_.clear();
}

std::optional<shown_line> sub_list::line_at(const viewer_pos& pos) const {
    return indexes_.contains(pos.sub) ? fetch(*pos.sub, pos.line) : std::nullopt;
}

std::optional<shown_line> sub_list::line_near(const viewer_pos& pos) const {
    if (!indexes_.contains(pos.sub))
        return first_line();
    if (auto line = fetch(*pos.sub, pos.line))
        return line;
    if (auto line = fetch(*pos.sub, pos.sub->closest_line(pos.line)))
        return line;
    return first_line();
}

// Going up from index 0 wraps to beyond the end.
std::optional<shown_line> sub_list::enter(std::size_t index, direction way) const {
    for (; index < subs_.size(); index += static_cast<std::size_t>(way)) {
        zq_sub& sub = *subs_[index];
        if (auto line = fetch(sub, way == direction::down ? sub.first_line() : sub.last_line()))
            return line;
    }
    return std::nullopt;
}

std::optional<shown_line> sub_list::neighbour(const viewer_pos& pos, direction way) const {
    const auto place = indexes_.find(pos.sub);
    if (place == indexes_.end())
        return std::nullopt;
    line_locator next = pos.line;
    if ((way == direction::down ? pos.sub->next_line(next, 1) : pos.sub->prev_line(next, 1)) > 0) {
        if (auto line = fetch(*pos.sub, next))
            return line;
    }
    return enter(place->second + static_cast<std::size_t>(way), way);
}

std::optional<shown_line> sub_list::line_of_offset(file_offset offset) const {
    for (const owned<zq_sub>& sub : subs_) {
        if (const auto line = sub->offset_to_line(offset))
            return fetch(*sub, *line);
    }
    return std::nullopt;
}

std::vector<shown_line> sub_list::lines_from(std::optional<shown_line> first, direction way, int count) const {
    std::vector<shown_line> lines;
    for (auto line = std::move(first); line && std::ssize(lines) < count;) {
        lines.push_back(std::move(*line));
        if (std::ssize(lines) < count)
            line = neighbour(lines.back().pos, way);
    }
    return lines;
}

} // namespace zq
