#include "viewers/lines/group_sub.h"

#include <algorithm>
#include <limits>

namespace zq {
namespace {

// What a group without lines answers as its first and last.
constexpr line_locator no_line{.position = std::numeric_limits<std::uint64_t>::max()};

} // namespace

std::optional<std::size_t> zq_group_sub::first_filled_from(std::size_t index) {
    for (; index < subs_.size(); ++index) {
        if (subs_[index]->has_lines())
            return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> zq_group_sub::last_filled_before(std::size_t index) {
    while (index-- > 0) {
        if (subs_[index]->has_lines())
            return index;
    }
    return std::nullopt;
}

line_locator zq_group_sub::first_line() {
    const auto first = first_filled_from(0);
    return first ? subs_[*first]->first_line() : no_line;
}

line_locator zq_group_sub::last_line() {
    const auto last = last_filled_before(subs_.size());
    return last ? subs_[*last]->last_line() : no_line;
}

std::optional<tagged_line> zq_group_sub::get_line(line_locator line) {
    // Asks outwards from the current producer: 0, -1, +1, -2, ... An index below 0 wraps to beyond the end.
    for (std::size_t step = 0; step < 2 * subs_.size(); ++step) {
        const std::size_t index = step % 2 == 0 ? current_ + step / 2 : current_ - (step + 1) / 2;
        if (index >= subs_.size())
            continue;
        if (auto text = subs_[index]->get_line(line)) {
            current_ = index;
            return text;
        }
    }
    return std::nullopt;
}

int zq_group_sub::next_line(line_locator& line, int count) {
    if (!get_line(line))
        return 0;
    int moved = subs_[current_]->next_line(line, count);
    while (moved < count) {
        const auto next = first_filled_from(current_ + 1);
        if (!next)
            break;
        current_ = *next;
        line = subs_[current_]->first_line();
        moved += 1 + subs_[current_]->next_line(line, count - moved - 1);
    }
    return moved;
}

int zq_group_sub::prev_line(line_locator& line, int count) {
    if (!get_line(line))
        return 0;
    int moved = subs_[current_]->prev_line(line, count);
    while (moved < count) {
        const auto previous = last_filled_before(current_);
        if (!previous)
            break;
        current_ = *previous;
        line = subs_[current_]->last_line();
        moved += 1 + subs_[current_]->prev_line(line, count - moved - 1);
    }
    return moved;
}

bool zq_group_sub::follow_link(line_locator target) {
    return std::ranges::any_of(subs_, [&](const owned<zq_sub>& sub) { return sub->follow_link(target); });
}

} // namespace zq
