#pragma once
// The labels of one image, by name.

#include "analyser/model/location.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

namespace zq {

// Records never move or go away while the table lives. Exploration only asks whether a name is taken, which a hash
// answers; the order by name is brought up to date when somebody asks for it.
class symbol_table {
public:
    symbol_table() = default;
    symbol_table(symbol_table&&) = default;
    symbol_table& operator=(symbol_table&&) = default;

    const Symbol* find(std::string_view name) const;

    // Makes `name` the label of `location`, in place of any other. False when another location has that name.
    // With LabelKind::none, a name that was in use before keeps the kind it had.
    bool bind(Location& location, std::string_view name, LabelKind kind);

    void unbind(Location& location);

    // Valid until the next change.
    std::span<const Symbol* const> by_name() const;

    std::size_t size() const { return live_count_; }

private:
    // The index is open-addressed and keeps the hashes, so that growing it touches no record: with a node for each
    // name, rehashing a large image's labels holds up the keyboard for several frames.
    struct slot {
        std::uint32_t hash = 0;
        std::uint32_t record = 0; // counted from 1; 0 in a free slot
    };
    static constexpr std::size_t first_index_size = 64;
    static constexpr std::size_t free_share = 4; // one slot in so many stays free

    // The slot of the name, or the free one where it belongs.
    std::size_t slot_of(std::string_view name, std::uint32_t hash) const;
    Symbol& record_of(std::string_view name);
    void grow_index();

    std::deque<Symbol> records_;
    std::vector<slot> index_ = std::vector<slot>(first_index_size); // a power of two long
    std::size_t live_count_ = 0;

    // The live ones among the first `ordered_records_` records.
    mutable std::vector<const Symbol*> ordered_;
    mutable std::size_t ordered_records_ = 0;
};

} // namespace zq
