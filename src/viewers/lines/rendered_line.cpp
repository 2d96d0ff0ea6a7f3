#include "viewers/lines/rendered_line.h"

#include "viewers/lines/tag_value.h"

#include <algorithm>

namespace zq {

std::string_view rendered_line::text_in(column_span span) const {
    return std::string_view(text).substr(std::min<std::size_t>(span.column, text.size()), span.width);
}

rendered_line render_line(const tagged_line& line, zq_streamfile& file) {
    rendered_line result;
    result.spans.reserve(line.tags().size());
    std::size_t copied = 0;
    for (const placed_tag& field : line.tags()) {
        result.text += line.text().substr(copied, field.text_start - copied);
        const auto column = static_cast<int>(result.text.size());
        result.text += line.text_of(field);
        append_tag_text(result.text, field, file);
        result.spans.push_back({column, static_cast<int>(result.text.size()) - column});
        copied = field.text_start + field.text_length;
    }
    result.text += line.text().substr(copied);
    result.text.resize(std::min(result.text.size(), max_rendered_columns));
    return result;
}

} // namespace zq
