#pragma once
// The lines of a listing, as elements whose look each output decides. Text and meaning are kept apart, so that no name,
// comment or string can turn into a colour or a link.

#include "analyser/address.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zq {

enum class element_kind : std::uint8_t {
    code,
    label,
    comment,
    string,
    number,
    symbol,       // punctuation
    address_link, // leads to `target`
    xrefs_link,   // stands for all the cross references to `target`
};

struct out_element {
    element_kind kind;
    std::string text;
    Address target{};
};

// What stands behind the address column.
struct OutLine {
    std::vector<out_element> elements;
    std::uint64_t bytes = 0; // of the image; only the last line of an address covers any
};

// The lines of one address; there is always at least one.
struct OutAddr {
    std::vector<OutLine> lines;
    Address next; // where the listing goes on; invalid when it cannot
};

} // namespace zq
