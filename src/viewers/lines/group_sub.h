#pragma once
// Several producers shown as one, so that they can be folded together.

#include "viewers/lines/sub.h"

#include <vector>

namespace zq {

class zq_group_sub : public zq_sub {
public:
    template <class T> T& insert_sub(owned<T> sub) {
        T& inserted = *sub;
        subs_.push_back(std::move(sub));
        return inserted;
    }

    bool has_lines() override { return first_filled_from(0).has_value(); }
    line_locator first_line() override;
    line_locator last_line() override;
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;
    bool follow_link(line_locator target) override;

private:
    [[nodiscard]] std::optional<std::size_t> first_filled_from(std::size_t index);
    [[nodiscard]] std::optional<std::size_t> last_filled_before(std::size_t index);

    std::vector<owned<zq_sub>> subs_;
    std::size_t current_ = 0; // has the line last asked for; the next is usually close by
};

} // namespace zq
