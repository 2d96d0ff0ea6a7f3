#pragma once
// A fold: a title line that shows and hides the lines of another producer.

#include "viewers/lines/layer_sub.h"

#include <string>

namespace zq {

enum class fold_state { collapsed, open };

class zq_collapsable_sub : public zq_layer_sub {
public:
    void init(zq_streamfile& file, maybe_owned<zq_sub> inner, std::string_view description,
              fold_state state = fold_state::collapsed);

    line_locator first_line() override { return fold_line_; }
    line_locator last_line() override;
    std::optional<tagged_line> get_line(line_locator line) override;
    bool has_lines() override { return true; }
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;
    line_locator closest_line(line_locator line) override;
    std::optional<line_locator> offset_to_line(file_offset offset) override;
    bool follow_link(line_locator target) override;
    owned<zq_search_result> search(const zq_search_request& request, file_offset start, file_offset end) override;

private:
    [[nodiscard]] bool shows_inner_lines() { return !collapsed_ && zq_layer_sub::has_lines(); }

    std::string description_;
    bool collapsed_ = true;
    line_locator fold_line_;
};

} // namespace zq
