/*
 * Keeps a set of addresses as a map from each interval's start to its exclusive end. Insertion
 * merges whatever overlaps or touches, and because of that a lookup can decide from a single
 * neighbouring entry. Loading goes through the same insertion, so stored intervals are merged
 * again rather than trusted to be disjoint.
 */
#include "analyser/area.h"

#include "analyser/store/stored_address.h"
#include "core/atom.h"

#include <algorithm>

namespace zq {

void Area::add(Address start, Address end) {
    // The kind binds only while the set holds something; the first interval added to an empty set
    // chooses it.
    if (start.kind() != end.kind() || start >= end || (!ends_.empty() && start.kind() != kind_))
        return;
    kind_ = start.kind();

    std::uint64_t low = start.value();
    std::uint64_t high = end.value();
    // An interval that ends exactly at `low` is joined too: with [10,20) present, adding [20,30)
    // gives low 10 and high 30.
    if (const auto* const below = ends_.at_or_before(low); below && below->value >= low) {
        low = below->key;
        high = std::max(high, below->value);
    }
    // Each erase invalidates `above`, so its end is read first and the search starts afresh from
    // `low`. An entry at `low` itself is not found here; set() overwrites its end.
    for (const auto* above = ends_.after(low); above && above->key <= high; above = ends_.after(low)) {
        high = std::max(high, above->value);
        ends_.erase(above->key);
    }
    ends_.set(low, high);
}

std::optional<address_interval> Area::find_node(Address at) const {
    const auto* const below = at.kind() == kind_ ? ends_.at_or_before(at.value()) : nullptr;
    if (!below || below->value <= at.value())
        return std::nullopt;
    return address_interval{{kind_, below->key}, {kind_, below->value}};
}

Address Area::find_next(Address at) const {
    if (contains(at))
        return at;
    const auto* const above = at.is_valid() ? ends_.after(at.value()) : ends_.first();
    return above ? Address(kind_, above->key) : invalid_addr;
}

Address Area::find_prev(Address at) const {
    if (contains(at))
        return at;
    // The result is an exclusive end, so it lies just outside its interval: 25 with [10,20) gives
    // 20.
    const auto* const below = at.is_valid() ? ends_.at_or_before(at.value()) : ends_.last();
    return below ? Address(kind_, below->value) : invalid_addr;
}

std::vector<address_interval> Area::intervals() const {
    std::vector<address_interval> all;
    for (const auto* entry = ends_.first(); entry; entry = ends_.after(entry->key))
        all.push_back({{kind_, entry->key}, {kind_, entry->value}});
    return all;
}

int Area::load(zq_object_stream& stream) {
    address_reader addresses(stream);
    for (std::uint32_t left = stream.get_int_dec(dword_field, "count"); left > 0 && !stream.failed(); --left) {
        const Address start = addresses.get_valid("start");
        const Address end = addresses.get_valid("end");
        // A failed read may leave half a pair, which must not be added. Intervals read before it
        // stay in the set.
        if (!stream.failed())
            add(start, end);
    }
    return stream.get_error();
}

void Area::store(zq_object_stream& stream) const {
    const std::vector<address_interval> all = intervals();
    stream.put_int_dec(static_cast<std::uint32_t>(all.size()), dword_field, "count");
    for (const auto& [start, end] : all) {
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
