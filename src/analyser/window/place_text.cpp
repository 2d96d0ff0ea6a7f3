/*
 * Writes an address as a name and a hexadecimal distance, from a given base or from the labelled
 * function it belongs to.
 */
#include "analyser/window/place_text.h"

#include "core/format.h"

namespace zq {

std::string text_with_distance(std::string_view name, Address base, Address at) {
    // The smaller value is taken from the larger: base 1000 and address ff0 give "name-10".
    const bool before = at < base;
    return fmt_string("%s%c%qx", name, before ? '-' : '+',
                      before ? base.value() - at.value() : at.value() - base.value());
}

std::optional<std::string> place_in_function(const Analyser& analyser, Address at) {
    const Location* function = analyser.function_of(at);
    if (!function || !function->label)
        return std::nullopt;
    return text_with_distance(function->label->name, function->addr, at);
}

} // namespace zq
