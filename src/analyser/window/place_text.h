#pragma once
// How the analyser's boxes and dialogs write an address.

#include "analyser/analyser.h"

namespace zq {

inline std::string padded_text(Address at) {
    return at.format_text(AddressFormat::zero_padded);
}

// "name+1f": the name, and how far `at` lies from `base`.
std::string text_with_distance(std::string_view name, Address base, Address at);

// The same from the function that `at` belongs to; nothing when that is unknown or has no label.
std::optional<std::string> place_in_function(const Analyser& analyser, Address at);

} // namespace zq
