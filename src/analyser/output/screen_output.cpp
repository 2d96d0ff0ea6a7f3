#include "analyser/output/screen_output.h"

#include "analyser/analyser.h"

#include <algorithm>

namespace zq {
namespace {

constexpr instruction_style screen_style =
    assembler_style | instruction_style::x86_compact_memory | instruction_style::highlight;

constexpr std::size_t digits_per_byte = 2;

// Leaves room on the line for the text behind a long string or jump table.
constexpr std::uint64_t most_edit_bytes = 160;

line_locator link_to(Address at, listing_link action) {
    return {.position = at.value(), .extra = to_underlying(action)};
}

analyser_role role_of(element_kind kind) {
    switch (kind) {
    case element_kind::label: return analyser_role::label;
    case element_kind::comment: return analyser_role::comment;
    case element_kind::string: return analyser_role::string;
    case element_kind::number: return analyser_role::number;
    case element_kind::symbol: return analyser_role::symbol_character;
    default: return analyser_role::normal;
    }
}

} // namespace

AnalyserZQOutput::AnalyserZQOutput(const Analyser& analyser) : AnalyserOutput(analyser, screen_style) {
    reload_palette();
}

void AnalyserZQOutput::reload_palette() {
    palette_ = load_palette(palette_class::analyser, "default");
}

bool AnalyserZQOutput::line_text(tagged_line& out, listing_position position) {
    const std::vector<OutLine>& lines = lines_of(position.addr).lines;
    if (position.line >= lines.size())
        return false;
    const OutLine& line = lines[position.line];

    if (has(analyser().options(), listing_option::addresses))
        out << tag_make_sel({}, address_column(position)) << explored_mark(position.addr);
    if (has(analyser().options(), listing_option::edit_bytes) && line.bytes > 0)
        put_edit_bytes(out, position.addr, line.bytes);
    for (const out_element& element : line.elements)
        put_element(out, element);
    return true;
}

void AnalyserZQOutput::put_edit_bytes(tagged_line& out, Address at, std::uint64_t count) const {
    const auto offset = analyser().is_initialized(at) ? analyser().file_offset_of(at) : std::nullopt;
    if (!offset)
        return;
    for (std::uint64_t i = 0; i < std::min(count, most_edit_bytes); ++i)
        out << tag_make_edit_byte(*offset + i);
    const std::uint64_t column_bytes = std::max<std::uint64_t>(analyser().max_opcode_length(), count);
    out.add_blanks((column_bytes - count) * digits_per_byte + 1);
}

void AnalyserZQOutput::put_element(tagged_line& out, const out_element& element) const {
    if (element.kind == element_kind::address_link)
        out << tag_make_sel(link_to(element.target, listing_link::address), element.text);
    else if (element.kind == element_kind::xrefs_link)
        out << tag_make_sel(link_to(element.target, listing_link::xrefs), element.text);
    else
        out << tag_make_color(palette_color(palette_, role_of(element.kind))) << element.text;
}

} // namespace zq
