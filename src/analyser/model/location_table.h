#pragma once
// The locations of one image, in address order.

#include "analyser/model/block_map.h"
#include "analyser/model/location.h"

#include <cstddef>
#include <deque>

namespace zq {

// All addresses in a table are of one kind. Records never move or go away while the table lives.
class location_table {
public:
    location_table() = default;
    location_table(location_table&&) = default;
    location_table& operator=(location_table&&) = default;

    Location* find(Address at) const;

    // Also revives a deleted record, with what it held.
    Location& find_or_create(Address at);

    // The first location above `at`; above the invalid address lies the first of all.
    Location* next(Address at) const;

    // The last location below `at`.
    Location* previous(Address at) const;

    void remove(Location& location);

    std::size_t size() const { return live_count_; }

private:
    // Deleted or not.
    Location* record_at(Address at) const;

    std::deque<Location> records_;
    block_map<Location*> index_;
    std::size_t live_count_ = 0;
};

} // namespace zq
