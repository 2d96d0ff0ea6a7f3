#pragma once
// What the analysis knows about one address: its label, who refers to it, its comments and its type.

#include "analyser/address.h"
#include "core/flag_set.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zq {

// The numbers of all enumerations here are stored in state files.

enum class LabelKind : std::uint8_t { none, function, location, data };

enum class XrefKind : std::uint8_t { read, write, offset, jump, call, ijump, icall };

enum class type_kind : std::uint8_t { unknown, code, untyped_data, integer, floating, array };

enum class code_subtype : std::uint8_t { plain, jump_target, function_entry };
enum class int_subtype : std::uint8_t { byte = 1, word = 2, dword = 3, qword = 5 };
enum class array_subtype : std::uint8_t { string = 6 };

constexpr std::uint16_t size_of(int_subtype subtype) {
    switch (subtype) {
    case int_subtype::word: return sizeof(std::uint16_t);
    case int_subtype::dword: return sizeof(std::uint32_t);
    case int_subtype::qword: return sizeof(std::uint64_t);
    default: return sizeof(std::uint8_t);
    }
}

struct LocationType {
    type_kind kind = type_kind::unknown;
    std::uint8_t subtype = 0; // one of the subtypes above, as `kind` says
    std::uint16_t length = 0; // bytes of an integer, float or array

    static LocationType code(code_subtype subtype) { return {type_kind::code, static_cast<std::uint8_t>(subtype)}; }

    bool is_data() const { return kind > type_kind::code; }
    bool has_length() const { return kind > type_kind::untyped_data; }
    friend bool operator==(const LocationType&, const LocationType&) = default;
};

enum class location_flag : std::uint8_t {
    none = 0,
    deleted = 1,      // kept only so that pointers to it stay good
    function_set = 2, // `function` holds from here on
    flow_break = 4,   // control does not fall in from the instruction before
};
template <> inline constexpr bool is_flag_set<location_flag> = true;

// The addresses that refer to a location, in address order.
using xref_map = std::map<Address, XrefKind>;

using CommentList = std::vector<std::string>;

struct Symbol;

struct Location {
    Address addr;
    Symbol* label = nullptr;
    Location* function = nullptr;
    xref_map xrefs;
    CommentList comments;
    LocationType type;
    location_flag flags = location_flag::none;

    void set_function(Location& entry) {
        function = &entry;
        flags = location_flag::function_set;
    }

    // What an operand leaves of its guess inside an instruction: nothing that needs a line of its own there.
    bool holds_only_xrefs() const {
        return !label && comments.empty() && type == LocationType{} && flags == location_flag::none;
    }
};

struct Symbol {
    std::string name;
    Location* location = nullptr; // null once the label has been deleted
    LabelKind kind = LabelKind::none;
};

} // namespace zq
