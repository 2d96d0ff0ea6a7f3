#include "viewers/lines/pending_links.h"

#include <algorithm>

namespace zq {
namespace {

constexpr char placeholder_mark = '\x1b';

} // namespace

std::string pending_links::add(line_locator target, std::string_view text) {
    std::string placeholder = placeholder_mark + std::to_string(links_.size()) + placeholder_mark;
    links_.push_back({placeholder, target, std::string(text)});
    return placeholder;
}

void pending_links::append_to(tagged_line& line, std::string_view text) const {
    for (auto mark = text.find(placeholder_mark); mark != text.npos; mark = text.find(placeholder_mark)) {
        line << text.substr(0, mark);
        text.remove_prefix(mark);
        const auto found = std::ranges::find_if(links_, [&](const link& l) { return text.starts_with(l.placeholder); });
        if (found == links_.end()) {
            line << text.substr(0, 1);
            text.remove_prefix(1);
        } else {
            line << tag_make_sel(found->target, found->text);
            text.remove_prefix(found->placeholder.size());
        }
    }
    line << text;
}

} // namespace zq
