#include "analyser/area.h"

#include "analyser/store/stored_address.h"
#include "core/atom.h"

#include <algorithm>
#include <iterator>

namespace zq {

void Area::add(image_address start, image_address end) {
    if (start.kind() != end.kind() || start >= end || (!intervals_.empty() && start.kind() != kind()))
        return;

    auto above = intervals_.upper_bound(start);
    const bool extends_one = above != intervals_.begin() && std::prev(above)->second >= start;
    const auto merged = extends_one ? std::prev(above) : intervals_.emplace_hint(above, start, end);
    for (; above != intervals_.end() && above->first <= end; above = intervals_.erase(above))
        end = std::max(end, above->second);
    merged->second = std::max(merged->second, end);
}

std::optional<address_interval> Area::find_node(image_address at) const {
    const auto above = intervals_.upper_bound(at);
    if (above == intervals_.begin() || std::prev(above)->second <= at)
        return std::nullopt;
    return address_interval{std::prev(above)->first, std::prev(above)->second};
}

image_address Area::find_next(image_address at) const {
    const auto above = intervals_.upper_bound(at);
    if (above != intervals_.begin() && at < std::prev(above)->second)
        return at;
    return above == intervals_.end() ? invalid_addr : above->first;
}

image_address Area::find_prev(image_address at) const {
    const auto above = at.is_valid() ? intervals_.upper_bound(at) : intervals_.end();
    if (above == intervals_.begin())
        return invalid_addr;
    const image_address end = std::prev(above)->second;
    return at.is_valid() ? std::min(at, end) : end;
}

int Area::load(zq_object_stream& stream) {
    address_reader addresses(stream);
    for (std::uint32_t left = stream.get_int_dec(dword_field, "count"); left > 0 && !stream.failed(); --left) {
        const image_address start = addresses.get_valid("start");
        const image_address end = addresses.get_valid("end");
        if (!stream.failed())
            add(start, end);
    }
    return stream.get_error();
}

void Area::store(zq_object_stream& stream) const {
    stream.put_int_dec(static_cast<std::uint32_t>(intervals_.size()), dword_field, "count");
    for (const auto& [start, end] : intervals_) {
        put_address(stream, start, "start");
        put_address(stream, end, "end");
    }
}

bool init_stddata() {
    register_classes<Area>();
    return true;
}

void done_stddata() {
    unregister_classes<Area>();
}

} // namespace zq
