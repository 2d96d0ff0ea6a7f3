#include "analyser/model/location_table.h"

namespace zq {
namespace {

bool is_live(const Location& location) {
    return !has(location.flags, location_flag::deleted);
}

} // namespace

Location* location_table::record_at(Address at) const {
    const auto* const entry = index_.at_or_before(at.value());
    return entry && entry->key == at.value() ? entry->value : nullptr;
}

Location* location_table::find(Address at) const {
    Location* const location = record_at(at);
    return location && location->addr == at && is_live(*location) ? location : nullptr;
}

Location& location_table::find_or_create(Address at) {
    Location* location = record_at(at);
    if (!location) {
        location = &records_.emplace_back(Location{.addr = at, .flags = location_flag::deleted});
        index_.set(at.value(), location);
    }
    if (!is_live(*location)) {
        location->flags &= ~location_flag::deleted;
        ++live_count_;
    }
    return *location;
}

Location* location_table::next(Address at) const {
    const auto* entry = at.is_valid() ? index_.after(at.value()) : index_.first();
    while (entry && !is_live(*entry->value))
        entry = index_.after(entry->key);
    return entry ? entry->value : nullptr;
}

Location* location_table::previous(Address at) const {
    const auto* entry = index_.before(at.value());
    while (entry && !is_live(*entry->value))
        entry = index_.before(entry->key);
    return entry ? entry->value : nullptr;
}

void location_table::remove(Location& location) {
    if (is_live(location)) {
        location.flags |= location_flag::deleted;
        --live_count_;
    }
}

} // namespace zq
