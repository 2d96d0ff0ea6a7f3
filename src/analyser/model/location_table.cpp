#include "analyser/model/location_table.h"

#include <algorithm>
#include <iterator>

namespace zq {
namespace {

constexpr std::uint64_t page_span = 1024;

std::uint64_t page_number(image_address at) {
    return at.value() / page_span;
}

bool is_live(const Location& location) {
    return !has(location.flags, location_flag::deleted);
}

template <class Iterator> Location* first_live(Iterator from, Iterator to) {
    const auto found = std::find_if(from, to, [](const auto& entry) { return is_live(*entry.location); });
    return found == to ? nullptr : found->location;
}

} // namespace

const location_table::page* location_table::find_page(std::uint64_t number) const {
    if (!recent_ || recent_->first != number) {
        const auto found = pages_.find(number);
        if (found == pages_.end())
            return nullptr;
        recent_ = &*found;
    }
    return &recent_->second;
}

Location* location_table::find(image_address at) const {
    const page* entries = find_page(page_number(at));
    if (!entries)
        return nullptr;
    const auto found = std::ranges::lower_bound(*entries, at.value(), {}, &entry::value);
    if (found == entries->end() || found->value != at.value())
        return nullptr;
    return found->location->addr == at && is_live(*found->location) ? found->location : nullptr;
}

Location& location_table::find_or_create(image_address at) {
    page& entries = pages_[page_number(at)];
    auto place = std::ranges::lower_bound(entries, at.value(), {}, &entry::value);
    if (place == entries.end() || place->value != at.value()) {
        records_.push_back({.addr = at, .flags = location_flag::deleted});
        place = entries.insert(place, {at.value(), &records_.back()});
    }
    Location& location = *place->location;
    if (!is_live(location)) {
        location.flags &= ~location_flag::deleted;
        ++live_count_;
    }
    return location;
}

Location* location_table::next(image_address at) const {
    for (auto it = pages_.lower_bound(page_number(at)); it != pages_.end(); ++it) {
        const page& entries = it->second;
        const auto from =
            at.is_valid() ? std::ranges::upper_bound(entries, at.value(), {}, &entry::value) : entries.begin();
        if (Location* found = first_live(from, entries.end()))
            return found;
    }
    return nullptr;
}

Location* location_table::previous(image_address at) const {
    for (auto it = std::make_reverse_iterator(pages_.upper_bound(page_number(at))); it != pages_.rend(); ++it) {
        const page& entries = it->second;
        const auto from = std::ranges::lower_bound(entries, at.value(), {}, &entry::value);
        if (Location* found = first_live(std::make_reverse_iterator(from), entries.rend()))
            return found;
    }
    return nullptr;
}

void location_table::remove(Location& location) {
    if (is_live(location)) {
        location.flags |= location_flag::deleted;
        --live_count_;
    }
}

} // namespace zq
