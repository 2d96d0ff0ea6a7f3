#pragma once
// A tagged line with the file's bytes filled in: the characters that a viewer shows for it.

#include "core/streams/streamfile.h"
#include "viewers/lines/tagged_line.h"

#include <string>
#include <vector>

namespace zq {

inline constexpr std::size_t max_rendered_columns = 256;

struct column_span {
    int column = 0;
    int width = 0;

    [[nodiscard]] int end() const { return column + width; }
};

struct rendered_line {
    std::string text;
    std::vector<column_span> spans; // one for each of the line's tags; they may lie beyond a text that was cut

    [[nodiscard]] std::string_view text_in(column_span span) const;
};

[[nodiscard]] rendered_line render_line(const tagged_line& line, zq_streamfile& file);

} // namespace zq
