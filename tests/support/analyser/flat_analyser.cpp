/*
 * Answers the engine's questions about addresses from a list of sections in memory. Lookups go
 * through section_of, and a section's uninitialized tail has valid addresses but neither bytes nor
 * file offsets. A test calls init, then begin_analysis, then finish_analysis, and can read the
 * outcome with listing_of.
 */
#include "support/analyser/flat_analyser.h"

#include "analyser/output/text_output.h"
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/tools.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zq::test {
namespace {

constexpr int header_lines = 3;

std::size_t size_of(const flat_section& section) {
    return section.bytes.size() + section.uninitialized_size;
}

// The address must not lie before the section's start.
std::size_t index_in(const flat_section& section, Address at) {
    return at.value() - section.start.value();
}

} // namespace

void flat_analyser::init(std::vector<flat_section> sections, analy_x86_flag flags) {
    init(std::move(sections), [flags](Analyser& analyser) { return make<AnalyX86Disassembler>(analyser, flags); });
}

void flat_analyser::init(std::vector<flat_section> sections, adapter_maker make_adapter) {
    // Both members are set before the base class starts up, since create_address and
    // create_analy_disassembler depend on them.
    sections_ = std::move(sections);
    make_adapter_ = std::move(make_adapter);
    Analyser::init();
}

// Null if no section holds the address; if sections overlap, the first in the list wins.
const flat_section* flat_analyser::section_of(Address at) const {
    const auto found = std::ranges::find_if(sections_, [&](const flat_section& section) {
        return at >= section.start && index_in(section, at) < size_of(section);
    });
    return found == sections_.end() ? nullptr : &*found;
}

bool flat_analyser::check_address(Address at, AddressProperty property) const {
    const flat_section* const section = section_of(at);
    if (!section)
        return false;
    // With 4 bytes and 8 uninitialized ones, index 3 has data, while 4 to 11 are merely valid.
    const bool has_data = index_in(*section, at) < section->bytes.size();
    switch (property) {
    case AddressProperty::code: return has_data && section->is_code;
    case AddressProperty::initialized: return has_data;
    default: return true;
    }
}

std::optional<file_offset> flat_analyser::file_offset_of(Address at) const {
    if (!is_initialized(at))
        return std::nullopt;
    const flat_section* const section = section_of(at);
    file_offset offset = index_in(*section, at);
    // Uninitialized tails take no room in the file. With sections of 16 and 8 bytes, index 2 of
    // the second is at offset 18.
    for (const flat_section* before = sections_.data(); before != section; ++before)
        offset += before->bytes.size();
    return offset;
}

std::size_t flat_analyser::read_bytes(Address at, mutable_byte_span buffer) const {
    if (!is_initialized(at))
        return 0;
    const flat_section& section = *section_of(at);
    const byte_span rest = byte_span(section.bytes).subspan(index_in(section, at));
    // A read stops at the end of the section's bytes and never runs on into the next section, so
    // the count may be short.
    const std::size_t count = std::min(rest.size(), buffer.size());
    std::ranges::copy(rest.first(count), buffer.begin());
    return count;
}

void flat_analyser::begin_analysis() {
    for (const flat_section& section : sections_) {
        const Address end = section.start.plus(static_cast<std::int64_t>(size_of(section)));
        // A section that reaches the end of its segment has no valid address behind it, so the
        // segment's end stands in.
        validarea().add(section.start, end.is_valid() ? end : section.start.segment_end());
        initialized().add(section.start, section.start.plus(std::ssize(section.bytes)));
        mark_flow_break(end);
    }
    // Needs at least one section.
    const Address entry = sections_.front().start;
    queue_address(entry, entry);
    set_label(entry, "entrypoint", LabelKind::function);
    Analyser::begin_analysis();
}

// nasm assembles flat binaries as 16-bit code unless the source has a BITS line.
byte_vector assemble(std::string_view source) {
    const scratch_dir dir;
    run_tool({"nasm", "-f", "bin", "-o", dir.path("code.bin"), dir.write("code.asm", source)});
    const std::string code = dir.read("code.bin");
    return {code.begin(), code.end()};
}

void finish_analysis(Analyser& analyser) {
    while (analyser.analyse_slice()) {
    }
}

// An invalid bound is replaced from the valid area, which begin_analysis fills, so that has to run
// first.
std::vector<std::string> listing_of(Analyser& analyser, Address start, Address end) {
    if (!start.is_valid())
        start = analyser.validarea().find_next();
    if (!end.is_valid())
        end = analyser.validarea().find_prev().plus(-1);

    const auto file = make<zq_mem_file>();
    if (AnalyserTxtOutput(analyser, *file).generate_file(start, end) != export_status::written)
        throw std::runtime_error("the listing could not be written");
    std::vector<std::string> lines = split_lines(text_of(file->get_buf()));
    lines.erase(lines.begin(), lines.begin() + header_lines);
    return lines;
}

} // namespace zq::test
