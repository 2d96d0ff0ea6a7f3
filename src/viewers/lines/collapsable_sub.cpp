#include "viewers/lines/collapsable_sub.h"

#include "viewers/search/search_result.h"

#include <limits>

namespace zq {
namespace {

constexpr std::string_view indentation = "  ";

// Counts down, so as never to meet the small uids that pages give their other producers.
std::uint64_t next_fold_uid = std::numeric_limits<std::uint64_t>::max();

} // namespace

void zq_collapsable_sub::init(zq_streamfile& file, maybe_owned<zq_sub> inner, std::string_view description,
                              fold_state state) {
    zq_layer_sub::init(file, std::move(inner));
    description_ = description.substr(0, max_link_text);
    collapsed_ = state == fold_state::collapsed;
    fold_line_ = {0, next_fold_uid--};
}

line_locator zq_collapsable_sub::last_line() {
    return shows_inner_lines() ? zq_layer_sub::last_line() : fold_line_;
}

std::optional<tagged_line> zq_collapsable_sub::get_line(line_locator line) {
    if (line == fold_line_)
        return tagged_line(collapsed_ ? "[+] " : "[-] ") << tag_make_sel(fold_line_, description_);
    const auto inner_line = collapsed_ ? std::nullopt : zq_layer_sub::get_line(line);
    if (!inner_line)
        return std::nullopt;
    return tagged_line(indentation) << *inner_line;
}

int zq_collapsable_sub::next_line(line_locator& line, int count) {
    if (line != fold_line_)
        return collapsed_ ? 0 : zq_layer_sub::next_line(line, count);
    if (count == 0 || !shows_inner_lines())
        return 0;
    line = zq_layer_sub::first_line();
    return 1 + zq_layer_sub::next_line(line, count - 1);
}

int zq_collapsable_sub::prev_line(line_locator& line, int count) {
    if (collapsed_ || line == fold_line_)
        return 0;
    const int moved = zq_layer_sub::prev_line(line, count);
    if (moved == count || line != zq_layer_sub::first_line())
        return moved;
    line = fold_line_;
    return moved + 1;
}

line_locator zq_collapsable_sub::closest_line(line_locator line) {
    return shows_inner_lines() ? zq_layer_sub::closest_line(line) : fold_line_;
}

std::optional<line_locator> zq_collapsable_sub::offset_to_line(file_offset offset) {
    return collapsed_ ? std::nullopt : zq_layer_sub::offset_to_line(offset);
}

bool zq_collapsable_sub::follow_link(line_locator target) {
    if (target != fold_line_)
        return !collapsed_ && zq_layer_sub::follow_link(target);
    collapsed_ = !collapsed_;
    return true;
}

owned<zq_search_result> zq_collapsable_sub::search(const zq_search_request& request, file_offset start,
                                                   file_offset end) {
    return collapsed_ ? nullptr : zq_layer_sub::search(request, start, end);
}

} // namespace zq
