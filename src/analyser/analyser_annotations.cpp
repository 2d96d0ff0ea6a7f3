// What the analyser keeps about addresses: locations, types, comments, labels and cross references.

#include "analyser/analyser.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zq {
namespace {

Location* location_at_or_before(const Analyser& analyser, Address at) {
    Location* const location = analyser.find_location(at);
    return location ? location : analyser.previous_location(at);
}

std::string_view name_of(const Symbol* symbol) {
    return symbol->name;
}

} // namespace

Location* Analyser::find_or_create_location(Address at) {
    return at.is_valid() && at.kind() == kind_ ? &state_.locations.find_or_create(at) : nullptr;
}

void Analyser::delete_location(Address at) {
    if (Location* const location = find_location(at)) {
        state_.symbols.unbind(*location);
        state_.locations.remove(*location);
    }
}

void Analyser::mark_flow_break(Address at) {
    if (Location* const location = find_or_create_location(at))
        location->flags |= location_flag::flow_break;
}

Location* Analyser::function_of(Address at) const {
    for (auto* location = location_at_or_before(*this, at); location; location = previous_location(location->addr)) {
        if (has(location->flags, location_flag::function_set))
            return location->function;
        if (has(location->flags, location_flag::flow_break))
            break;
    }
    return nullptr;
}

const Symbol* Analyser::label_at_or_before(Address at) const {
    for (auto* location = location_at_or_before(*this, at); location; location = previous_location(location->addr)) {
        if (location->label || has(location->flags, location_flag::flow_break))
            return location->label;
    }
    return nullptr;
}

Location* Analyser::enclosing_data_location(Address at) const {
    Location* const before = previous_location(at);
    if (!before || before->type.kind == type_kind::unknown)
        return nullptr;
    const auto distance = at.difference(before->addr);
    return distance && *distance < before->type.length ? before : nullptr;
}

void Analyser::set_type(Address at, LocationType type) {
    if (Location* const location = find_or_create_location(at))
        location->type = type;
}

void Analyser::set_code_type(Address at, code_subtype subtype) {
    set_type(at, LocationType::code(subtype));
}

void Analyser::set_int_type(Address at, int_subtype subtype) {
    set_type(at, {type_kind::integer, static_cast<std::uint8_t>(subtype), size_of(subtype)});
}

void Analyser::set_array_type(Address at, array_subtype subtype, std::size_t length) {
    length = std::clamp<std::size_t>(length, 1, max_string_length);
    set_type(at, {type_kind::array, static_cast<std::uint8_t>(subtype), static_cast<std::uint16_t>(length)});
}

std::optional<analy_string> Analyser::string_at(Address at, std::size_t limit) const {
    constexpr std::size_t fewest_bytes = 3;
    if (!is_initialized(at))
        return std::nullopt;
    std::array<std::uint8_t, max_string_length> buffer;
    const std::size_t count = read_bytes(at, std::span(buffer).first(std::min(limit, buffer.size())));
    return count < fewest_bytes ? std::nullopt : detect_string(std::span(buffer).first(count));
}

bool Analyser::mark_string(Address at, std::size_t limit) {
    const std::optional<analy_string> string = string_at(at, limit);
    if (!string)
        return false;
    if (add_auto_label(at, string->label_prefix(), LabelKind::data))
        add_comment_line(at, "");
    set_array_type(at, array_subtype::string, string->length);
    return true;
}

bool Analyser::make_data_string(Address at) {
    return mark_string(at, distance_to_next_location(at, max_string_length));
}

std::size_t Analyser::distance_to_next_location(Address at, std::size_t limit) const {
    const Location* const next = next_location(at);
    const auto distance = next ? next->addr.difference(at) : std::nullopt;
    return distance ? std::min(limit, static_cast<std::size_t>(*distance)) : limit;
}

std::size_t Analyser::room_for_instruction(Address at) const {
    const Location* next = next_location(at);
    while (next && next->holds_only_xrefs())
        next = next_location(next->addr);
    const auto distance = next ? next->addr.difference(at) : std::nullopt;
    return distance ? std::min(max_opcode_length_, static_cast<std::size_t>(*distance)) : max_opcode_length_;
}

Location* Analyser::previous_listed_location(Address at) const {
    Location* before = previous_location(at);
    while (before && before->holds_only_xrefs())
        before = previous_location(before->addr);
    return before;
}

void Analyser::add_comment_line(Address at, std::string_view text) {
    add_comment_lines(at, {text});
}

void Analyser::add_comment_lines(Address at, std::initializer_list<std::string_view> lines) {
    if (Location* const location = find_or_create_location(at))
        location->comments.insert(location->comments.end(), lines.begin(), lines.end());
}

void Analyser::set_comments(Address at, CommentList lines) {
    if (Location* const location = lines.empty() ? find_location(at) : find_or_create_location(at))
        location->comments = std::move(lines);
}

const CommentList& Analyser::comments_at(Address at) const {
    static const CommentList none;
    const Location* const location = find_location(at);
    return location ? location->comments : none;
}

bool Analyser::add_label(Address at, std::string_view name, LabelKind kind, Location* function) {
    if (!is_valid_address(at))
        return false;
    Location& location = state_.locations.find_or_create(at);
    if (location.label || !state_.symbols.bind(location, name, kind))
        return false;
    if (function)
        location.set_function(*function);
    if (location.type.kind == type_kind::unknown || location.type.kind == type_kind::untyped_data)
        type_by_label(location, kind);
    return true;
}

bool Analyser::add_auto_label(Address at, std::string_view prefix, LabelKind kind, Location* function) {
    return !label_at(at) && add_label(at, std::string(prefix) + '_' + at.format_text(), kind, function);
}

bool Analyser::set_label(Address at, std::string_view name, LabelKind kind, Location* function) {
    const Symbol* const holder = find_symbol_by_name(name);
    if (!is_valid_address(at) || (holder && holder->location->addr != at))
        return false;
    Location& location = state_.locations.find_or_create(at);
    state_.symbols.bind(location, name, kind);
    if (function)
        location.set_function(*function);
    if (location.type.kind == type_kind::unknown)
        type_by_label(location, kind);
    return true;
}

void Analyser::type_by_label(Location& location, LabelKind kind) {
    if (kind == LabelKind::function && is_code_address(location.addr))
        location.type = LocationType::code(code_subtype::function_entry);
    else if (kind == LabelKind::location)
        location.type = LocationType::code(code_subtype::jump_target);
    else if (kind == LabelKind::data)
        location.type = {type_kind::untyped_data};
}

void Analyser::delete_label(Address at) {
    if (Location* const location = find_location(at))
        state_.symbols.unbind(*location);
}

const Symbol* Analyser::label_at(Address at) const {
    const Location* const location = find_location(at);
    return location ? location->label : nullptr;
}

const Symbol* Analyser::next_symbol_by_name(std::string_view name) const {
    const auto symbols = symbols_by_name();
    const auto found = std::ranges::upper_bound(symbols, name, {}, name_of);
    return found == symbols.end() ? nullptr : *found;
}

const Symbol* Analyser::previous_symbol_by_name(std::string_view name) const {
    const auto symbols = symbols_by_name();
    const auto found = name.empty() ? symbols.end() : std::ranges::lower_bound(symbols, name, {}, name_of);
    return found == symbols.begin() ? nullptr : *std::prev(found);
}

bool Analyser::add_xref(Address to, Address from, XrefKind kind) {
    if (!is_valid_address(to) || !is_valid_address(from))
        return false;
    xref_map& xrefs = state_.locations.find_or_create(to).xrefs;
    const std::size_t known = xrefs.size();
    xrefs.try_emplace(xrefs.end(), from, kind); // code is mostly explored upwards
    return xrefs.size() > known;
}

bool Analyser::delete_xref(Address to, Address from) {
    Location* const location = find_location(to);
    return location && location->xrefs.erase(from) != 0;
}

const xref_map& Analyser::xrefs_at(Address to) const {
    static const xref_map none;
    const Location* const location = find_location(to);
    return location ? location->xrefs : none;
}

} // namespace zq
