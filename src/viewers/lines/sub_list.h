#pragma once
// The producers of a viewer, walked as one sequence of lines.

#include "viewers/lines/sub.h"

#include <unordered_map>
#include <vector>

namespace zq {

enum class direction { up = -1, down = 1 };

struct shown_line {
    viewer_pos pos; // keeps the cursor's tag group and index
    tagged_line text;
};

// Producers without lines are passed over. Where there is no such line, the answer is nothing.
class sub_list {
public:
    void append(owned<zq_sub> sub);
    void clear();
    [[nodiscard]] const std::vector<owned<zq_sub>>& all() const { return subs_; }

    [[nodiscard]] std::optional<shown_line> line_at(const viewer_pos& pos) const;
    // Also finds a line in place of one that has ceased to exist.
    [[nodiscard]] std::optional<shown_line> line_near(const viewer_pos& pos) const;
    [[nodiscard]] std::optional<shown_line> first_line() const { return enter(0, direction::down); }
    [[nodiscard]] std::optional<shown_line> last_line() const { return enter(subs_.size() - 1, direction::up); }
    [[nodiscard]] std::optional<shown_line> neighbour(const viewer_pos& pos, direction way) const;
    // The line that the first producer to know the offset names for it.
    [[nodiscard]] std::optional<shown_line> line_of_offset(file_offset offset) const;

    // `first` and the lines that follow it in that direction, at most `count` in all.
    [[nodiscard]] std::vector<shown_line> lines_from(std::optional<shown_line> first, direction way, int count) const;

private:
    [[nodiscard]] std::optional<shown_line> enter(std::size_t index, direction way) const;

    std::vector<owned<zq_sub>> subs_;
    std::unordered_map<const zq_sub*, std::size_t> indexes_;
};

} // namespace zq
