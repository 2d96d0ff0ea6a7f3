// A symbol file is a module header and one segment; all numbers are little-endian. The segment is its header, its name,
// a record for each label, a table of the records' positions, and a trailer. Positions count from the segment.

#include "analyser/output/symbol_file.h"

#include "analyser/analyser.h"
#include "core/byte_order.h"
#include "core/streams/stream.h"

#include <algorithm>
#include <vector>

namespace zq {
namespace {

constexpr std::size_t paragraph = 16;
constexpr std::size_t module_header_size = 32;
constexpr std::size_t segment_header_size = 16;

constexpr std::string_view module_name = "TEST";
constexpr std::uint16_t module_header_mark = 0x15;
constexpr std::uint16_t segment_count = 1;
constexpr std::uint32_t module_layout = 0x04020002;

constexpr std::string_view segment_name = "_TEXT";
constexpr std::uint16_t segment_paragraph = module_header_size / paragraph;
constexpr std::uint16_t segment_number = 1;
constexpr std::uint32_t segment_limit = 0xffff;
constexpr std::uint32_t segment_name_mark = 0xff000000;
constexpr std::uint32_t trailer = 0x04000000;

constexpr std::size_t last_record_position = 0xfeff;
constexpr std::size_t last_table_position = 0xffff;
constexpr std::size_t max_name_length = 255;

template <class... Integers> void append(byte_vector& out, Integers... values) {
    const auto append_one = [&](auto value) {
        out.resize(out.size() + sizeof value);
        write_int_in_order(std::span(out).last(sizeof value), value, byte_order::little_endian);
    };
    (append_one(values), ...);
}

void append_text(byte_vector& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void append_record(byte_vector& out, std::uint32_t value, std::string_view name) {
    append(out, value, static_cast<std::uint8_t>(name.size()));
    append_text(out, name);
}

std::uint32_t value_of(const Symbol& symbol) {
    const Address at = symbol.location->addr;
    return at.byte_size() == sizeof(std::uint32_t) ? static_cast<std::uint32_t>(at.value()) : 0;
}

byte_vector make_segment(const Analyser& analyser) {
    byte_vector segment(segment_header_size);
    append_record(segment, segment_name_mark, segment_name);

    std::vector<std::uint16_t> positions;
    for (const Symbol* symbol : analyser.symbols_by_name()) {
        const std::size_t position = segment.size();
        if (position > last_record_position)
            break;
        append_record(segment, value_of(*symbol), std::string_view(symbol->name).substr(0, max_name_length));
        if (segment.size() > last_table_position)
            segment.resize(position);
        else
            positions.push_back(static_cast<std::uint16_t>(position));
    }

    byte_vector header;
    append(header, segment_paragraph, static_cast<std::uint16_t>(positions.size()),
           static_cast<std::uint16_t>(segment.size()), segment_number, std::uint32_t{0}, segment_limit);
    std::ranges::copy(header, segment.begin());

    for (const std::uint16_t position : positions)
        append(segment, position);
    segment.resize((segment.size() + paragraph - 1) / paragraph * paragraph);
    append(segment, trailer);
    return segment;
}

} // namespace

export_status export_sym_file(const Analyser& analyser, zq_stream& stream) {
    if (analyser.is_active())
        return export_status::analysis_running;

    const byte_vector segment = make_segment(analyser);
    const auto last_paragraph = static_cast<std::uint32_t>((module_header_size + segment.size() - 1) / paragraph);
    byte_vector header;
    append(header, last_paragraph, std::uint32_t{0}, module_header_mark, segment_count, module_layout);
    append_text(header, module_name);
    header.resize(module_header_size);

    const bool written = stream.write_all(header) == 0 && stream.write_all(segment) == 0;
    return written ? export_status::written : export_status::write_failed;
}

} // namespace zq
