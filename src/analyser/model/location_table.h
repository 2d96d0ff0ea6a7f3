#pragma once
// The locations of one image, in address order.

#include "analyser/model/location.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace zq {

// All addresses in a table are of one kind. Records never move or go away while the table lives.
//
// The index is a tree of pages, each a short sorted array. Exploration and the listing ask about one address after the
// other, so most questions go to the page asked last and never touch the tree.
class location_table {
public:
    location_table() = default;
    location_table(location_table&&) = default;
    location_table& operator=(location_table&&) = default;

    Location* find(image_address at) const;

    // Also revives a deleted record, with what it held.
    Location& find_or_create(image_address at);

    // The first location above `at`; above the invalid address lies the first of all.
    Location* next(image_address at) const;

    // The last location below `at`.
    Location* previous(image_address at) const;

    void remove(Location& location);

    std::size_t size() const { return live_count_; }

private:
    struct entry {
        std::uint64_t value;
        Location* location;
    };
    using page = std::vector<entry>;
    using page_map = std::map<std::uint64_t, page>;

    const page* find_page(std::uint64_t number) const;

    std::deque<Location> records_;
    page_map pages_;
    mutable const page_map::value_type* recent_ = nullptr;
    std::size_t live_count_ = 0;
};

} // namespace zq
