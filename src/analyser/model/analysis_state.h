#pragma once
// Everything an analysis has found out and has still to do: the part of an analyser that outlives the program.

#include "analyser/area.h"
#include "analyser/model/location_table.h"
#include "analyser/model/symbol_table.h"
#include "core/flag_set.h"

#include <cstdint>
#include <deque>

namespace zq {

// What the listing shows. Stored in state files.
enum class listing_option : std::uint32_t {
    none = 0,
    addresses = 0x01, // the text listing always has them
    comments = 0x02,
    labels = 0x04,
    xrefs = 0x08,
    edit_bytes = 0x20,        // on the screen only
    symbolic_operands = 0x40, // operands that are addresses as labels or links
    collapse_xrefs = 0x80,    // a long list of cross references as one link
    reading = addresses | comments | labels | xrefs | symbolic_operands | collapse_xrefs,
};
template <> inline constexpr bool is_flag_set<listing_option> = true;

// Code to explore, and the function it belongs to.
struct AddressQueueItem {
    Address addr;
    Address func;
};

// A run of instructions that are decoded one after the other. Between two sweeps all four are invalid.
struct sweep_bounds {
    Address addr;           // the next instruction
    Address first_explored; // where the sweep began
    Address last_explored;  // behind its last instruction
    Address next_explored;  // code ahead that is known already, where it will end
};

struct analysis_state {
    sweep_bounds sweep;
    std::deque<AddressQueueItem> addr_queue;
    // Functions that an operand only suggested. They wait until addr_queue is empty, so that all the code that the flow
    // reaches can speak against them, and are stored behind it as plain items.
    std::deque<Address> suggested;
    Location* cur_func = nullptr;
    std::uint32_t ops_parsed = 0;

    Area explored;
    Area initialized;
    location_table locations;
    symbol_table symbols;

    listing_option mode = listing_option::symbolic_operands;

    bool has_queued() const { return !addr_queue.empty() || !suggested.empty(); }
};

} // namespace zq
