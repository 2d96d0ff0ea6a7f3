#pragma once
// A set of address intervals: the code explored, the addresses backed by file data, the addresses an image covers.

#include "analyser/address.h"
#include "analyser/model/block_map.h"
#include "core/object.h"

#include <optional>
#include <utility>
#include <vector>

namespace zq {

// From `start` up to, but not including, `end`.
struct address_interval {
    Address start;
    Address end;

    friend bool operator==(const address_interval&, const address_interval&) = default;
};

// Needs no init. All its addresses are of one kind.
class Area : public Object {
public:
    static constexpr object_id_t class_id = make_id("AREA");

    Area() = default;
    Area(Area&& other) noexcept : kind_(other.kind_), ends_(std::move(other.ends_)) {}
    Area& operator=(Area&& other) noexcept {
        kind_ = other.kind_;
        ends_ = std::move(other.ends_);
        return *this;
    }

    // Adds nothing when the interval is empty, or either address is invalid or of another kind than the rest.
    void add(Address start, Address end);

    bool contains(Address at) const { return find_node(at).has_value(); }
    std::optional<address_interval> find_node(Address at) const;

    // `at` if it is inside, else the next start; invalid when there is none. By default the lowest start.
    Address find_next(Address at = invalid_addr) const;

    // `at` if it is inside, else the end before it; invalid when there is none. By default the highest end.
    Address find_prev(Address at = invalid_addr) const;

    // In address order. No two touch.
    std::vector<address_interval> intervals() const;

    // Invalid while the set is empty.
    address_kind kind() const { return kind_; }

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    address_kind kind_ = address_kind::invalid;
    block_map<std::uint64_t> ends_; // of the intervals, by their starts
};

// The start-up step "stddata".
bool init_stddata();
void done_stddata();

} // namespace zq
