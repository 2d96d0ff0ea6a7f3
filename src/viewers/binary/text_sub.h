#pragma once
// A range of the file as lines of text, split at LF or CR LF.

#include "viewers/lines/linear_sub.h"

namespace zq {

// A locator holds the offset of the line's first byte. An overlong line is taken in pieces.
class zq_text_sub : public zq_linear_sub {
public:
    line_locator first_line() override { return {offset()}; }
    line_locator last_line() override { return {previous_start(end())}; }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;
    line_locator closest_line(line_locator) override { return last_line(); }
    std::optional<line_locator> offset_to_line(file_offset offset) override;

private:
    // With its line end; empty at the end of the range.
    [[nodiscard]] std::string line_at(file_offset start);
    [[nodiscard]] file_offset previous_start(file_offset position);
};

} // namespace zq
