#pragma once
// What the analysers of all formats do alike: answering from a section map, and seeding banners and exports.

#include "analyser/analyser.h"
#include "analyser/window/listing_sub.h"
#include "core/streams/streamfile.h"
#include "formats/common/section_map.h"

namespace zq {

// A format adds its id, its type name, its processor, initial_address() and begin_analysis().
class format_analyser : public Analyser {
public:
    // The file and the sections are borrowed from the format's group.
    void init(zq_streamfile& file, address_kind kind, const section_map& sections);

    // What the image page lists: from the first address of the sections to their last, or else address 0.
    virtual listing_range image_range() const;
    // Where its cursor starts. Invalid leaves it on the first line.
    virtual Address initial_address() const = 0;

    Address create_address() const override { return {address_kind_, 0}; }
    bool check_address(Address at, AddressProperty property) const override;
    std::optional<file_offset> file_offset_of(Address at) const override { return sections_->offset_of(at); }
    Address address_at_file_offset(file_offset offset) const override { return sections_->address_at(offset); }
    std::size_t read_bytes(Address at, mutable_byte_span buffer) const override;
    std::optional<std::string> section_name_of(Address at) const override;
    std::string file_description() const override { return file_->get_desc(); }

protected:
    // The numbers that a section's banner shows, as the format's header gives them.
    struct section_figures {
        std::uint64_t address;
        std::uint64_t virtual_size;
        std::optional<file_offset> offset; // without one, the line about the file is left out
        file_offset file_size = 0;
    };

    zq_streamfile& file() const { return *file_; }
    const section_map& sections() const { return *sections_; }

    // Marks the section's addresses as valid and its file data as initialised.
    void add_section_areas(const image_section& section);
    // The areas, and the banners at the section's start and end. `remark` follows the name: " USE32".
    void add_section(std::size_t number, const image_section& section, const section_figures& figures,
                     std::string_view remark = {});

    // The text between long rows of stars, as above a function.
    void add_symbol_banner(Address at, std::string_view text);
    // The text between short rows of stars, and a label.
    void add_entry_banner(Address at, std::string_view text, std::string_view label = "entrypoint",
                          LabelKind kind = LabelKind::function);
    // For an entry point that the header may put anywhere.
    LabelKind label_kind_at(Address at) const { return is_code_address(at) ? LabelKind::function : LabelKind::data; }
    // Banner, label and a place in the queue; nothing for an address outside the image. The name may be empty.
    void add_export(Address at, std::string_view name, std::uint32_t ordinal);

    // Tells the user, and gives the null that create_analy_disassembler() then answers.
    static owned<AnalyDisassembler> warn_of_unknown_machine(std::uint32_t machine);

private:
    void add_banner(Address at, std::size_t stars, std::span<const std::string> lines);

    zq_streamfile* file_ = nullptr;
    const section_map* sections_ = nullptr;
    address_kind address_kind_ = address_kind::invalid;
};

} // namespace zq
