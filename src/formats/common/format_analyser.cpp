/*
 * Answers the analyser's questions about addresses from a borrowed section map and reads the bytes
 * from the borrowed file. Validity, access rights, names and data are each looked up through the
 * section that holds the address, so an address outside the map has none of them. The other half
 * writes into the analysis: banners, labels, valid and initialized areas, and queue entries for
 * exports. init() must run before the rest, since the lookups follow the pointers that it sets.
 */
#include "formats/common/format_analyser.h"

#include "analyser/label_names.h"
#include "ui/message_box.h"

#include <algorithm>

namespace zq {
namespace {

// Lengths of the star rows, not counting the semicolon in front.
constexpr std::size_t section_stars = 66;
constexpr std::size_t symbol_stars = 56;
constexpr std::size_t entry_stars = 28;

} // namespace

// The members are set before the base class starts, because overrides such as create_address() and
// check_address() read them.
void format_analyser::init(zq_streamfile& file, address_kind kind, const section_map& sections) {
    file_ = &file;
    sections_ = &sections;
    address_kind_ = kind;
    Analyser::init();
}

// The addresses of an empty map order below address 0, so taking the maximum turns them into a
// valid range of one address.
listing_range format_analyser::image_range() const {
    return {std::max(sections_->first_address(), create_address()),
            std::max(sections_->last_address(), create_address())};
}

bool format_analyser::check_address(Address at, AddressProperty property) const {
    const image_section* section = sections_->section_at(at);
    if (!section)
        return false;
    // Cannot wrap, as section_at() gives only a section that starts at or before the address. With
    // a size of 0x1000 and a file size of 0x200, the byte at 0x1ff is initialized and the one at
    // 0x200 is merely valid; code needs file data as well as the flag.
    const bool in_file = at.value() - section->start.value() < section->file_size;
    switch (property) {
    case AddressProperty::valid: return true;
    case AddressProperty::readable: return section->readable;
    case AddressProperty::writable: return section->writable;
    case AddressProperty::read_write: return section->readable && section->writable;
    case AddressProperty::code: return section->code && in_file;
    case AddressProperty::initialized: return in_file;
    }
    return false;
}

std::size_t format_analyser::read_bytes(Address at, mutable_byte_span buffer) const {
    const image_section* section = sections_->section_at(at);
    if (!section)
        return 0;
    // Capping the distance at the file size keeps the subtraction below from wrapping: behind the
    // file data the length becomes 0. With a file size of 0x200, a read of 0x20 bytes at distance
    // 0x1f0 gives 0x10, and never runs on into the data of the next section.
    const file_offset inside = std::min(at.value() - section->start.value(), section->file_size);
    return file_->read_at(section->offset + inside, buffer.first(std::min(buffer.size(), section->file_size - inside)));
}

std::optional<std::string> format_analyser::section_name_of(Address at) const {
    const image_section* section = sections_->section_at(at);
    return section ? std::optional(section->name) : std::nullopt;
}

void format_analyser::add_section_areas(const image_section& section) {
    validarea().add(section.start, section.end());
    initialized().add(section.start, section.file_data_end());
}

// The banner prints `figures`, the header's own numbers, while its place and the areas come from
// `section`, whose sizes the map may have cut down.
void format_analyser::add_section(std::size_t number, const image_section& section, const section_figures& figures,
                                  std::string_view remark) {
    std::vector<std::string> lines{
        fmt_string(";  section %d <%s>%s", number, section.name, remark),
        fmt_string(";  virtual address  %08x  virtual size   %08x", figures.address, figures.virtual_size),
    };
    if (figures.offset)
        lines.push_back(
            fmt_string(";  file offset      %08x  file size      %08x", *figures.offset, figures.file_size));
    add_banner(section.start, section_stars, lines);

    mark_flow_break(section.end());
    add_banner(section.end(), section_stars, std::array{fmt_string(";  end of section <%s>", section.name)});
    add_section_areas(section);
}

// Puts an empty line above the upper rule to set the banner off from what precedes it. The lines
// are added as they are, so callers supply the leading semicolon.
void format_analyser::add_banner(Address at, std::size_t stars, std::span<const std::string> lines) {
    const std::string rule = ';' + std::string(stars, '*');
    add_comment_lines(at, {"", rule});
    for (const std::string& line : lines)
        add_comment_line(at, line);
    add_comment_line(at, rule);
}

void format_analyser::add_symbol_banner(Address at, std::string_view text) {
    add_banner(at, symbol_stars, std::array{std::string(text)});
}

void format_analyser::add_entry_banner(Address at, std::string_view text, std::string_view label, LabelKind kind) {
    add_banner(at, entry_stars, std::array{std::string(text)});
    set_label(at, label, kind);
}

void format_analyser::add_export(Address at, std::string_view name, std::uint32_t ordinal) {
    if (!is_valid_address(at))
        return;
    add_symbol_banner(at, name.empty() ? fmt_string("; unnamed exported function, ordinal %04x", ordinal)
                                       : fmt_string("; exported function %s, ordinal %04x", name, ordinal));
    // Queued as its own origin, since no instruction refers to it here.
    queue_address(at, at);
    set_label(at, export_label_name(name, ordinal), LabelKind::function);
}

owned<AnalyDisassembler> format_analyser::warn_of_unknown_machine(std::uint32_t machine) {
    warning_box("No disassembler for unknown machine type %04x!", machine);
    return nullptr;
}

} // namespace zq
