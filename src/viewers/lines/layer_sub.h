#pragma once
// The base of producers that wrap another: every operation is handed on.

#include "viewers/lines/sub.h"

namespace zq {

class zq_layer_sub : public zq_sub {
public:
    void init(zq_streamfile& file, maybe_owned<zq_sub> inner);

    line_locator first_line() override { return inner_->first_line(); }
    line_locator last_line() override { return inner_->last_line(); }
    std::optional<tagged_line> get_line(line_locator line) override { return inner_->get_line(line); }
    bool has_lines() override { return inner_->has_lines(); }
    int next_line(line_locator& line, int count) override { return inner_->next_line(line, count); }
    int prev_line(line_locator& line, int count) override { return inner_->prev_line(line, count); }
    line_locator closest_line(line_locator line) override { return inner_->closest_line(line); }
    std::optional<line_locator> offset_to_line(file_offset offset) override { return inner_->offset_to_line(offset); }
    std::optional<file_offset> line_to_offset(line_locator line) override { return inner_->line_to_offset(line); }
    bool follow_link(line_locator target) override { return inner_->follow_link(target); }
    void handle_msg(view_msg& msg) override { inner_->handle_msg(msg); }
    owned<zq_search_result> search(const zq_search_request& request, file_offset start, file_offset end) override;

private:
    maybe_owned<zq_sub> inner_;
};

} // namespace zq
