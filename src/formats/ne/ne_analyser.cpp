#include "formats/ne/ne_analyser.h"

#include "analyser/adapters/analy_x86.h"
#include "analyser/label_names.h"
#include "asm/x86/x86asm.h"
#include "core/byte_order.h"
#include "core/format.h"

#include <array>

namespace zq {
namespace {

// A self-loading program begins with far pointers to the procedures of its loader.
struct loader_row {
    Address pointer;
    std::string_view pointer_label;
    std::string_view entry_label;
};
constexpr loader_row loader_table[] = {
    {AddressX86_1616(1, 0x04), "loader_ptr_1", "loader_entry_1"},
    {AddressX86_1616(1, 0x08), "loader_ptr_2", "loader_entry_2"},
    {AddressX86_1616(1, 0x18), "loader_ptr_3", "loader_entry_3"},
};

// Of two names for one ordinal the later holds.
std::map<std::uint32_t, std::string_view> names_by_ordinal(const zq_ne_shared& ne) {
    std::map<std::uint32_t, std::string_view> names;
    for (const std::vector<ne_name>* table : {&ne.resident_names, &ne.nonresident_names}) {
        for (std::size_t i = 1; i < table->size(); ++i)
            names[(*table)[i].ordinal] = (*table)[i].text;
    }
    return names;
}

std::string_view module_name(const zq_ne_shared& ne, std::size_t number) {
    if (number == 0 || number > ne.module_names.size())
        return "invalid!";
    return ne.module_names[number - 1];
}

} // namespace

void NEAnalyser::init(const zq_ne_shared& ne, zq_streamfile& file) {
    ne_ = &ne;
    format_analyser::init(file, address_kind::x86_1616, ne.sections);
}

Address NEAnalyser::initial_address() const {
    return has(ne_->header.flags, ne_flag::self_loading) ? invalid_addr : ne_->header.entry;
}

owned<Assembler> NEAnalyser::create_assembler() const {
    return make<x86asm>(x86_mode16);
}

owned<AnalyDisassembler> NEAnalyser::create_analy_disassembler() {
    return make<AnalyX86Disassembler>(*this, analy_x86_flag::code16 | analy_x86_flag::segmented);
}

void NEAnalyser::begin_analysis() {
    const ne_header& header = ne_->header;
    if (has(header.flags, ne_flag::self_loading)) {
        for (const loader_row& row : loader_table)
            add_loader_entry(row.pointer, row.pointer_label, row.entry_label);
    } else {
        queue_address(header.entry, header.entry);
    }
    add_segments();
    add_exports();
    add_imports();
    add_entry_banner(header.entry,
                     has(header.flags, ne_flag::library) ? ";  library entry point" : ";  program entry point",
                     "entrypoint", label_kind_at(header.entry));
    Analyser::begin_analysis();
}

void NEAnalyser::add_loader_entry(Address pointer, std::string_view pointer_label, std::string_view entry_label) {
    add_comment_line(pointer, "");
    set_label(pointer, pointer_label, LabelKind::data);
    set_int_type(pointer, int_subtype::dword);

    std::array<std::uint8_t, dword_field> bytes{};
    if (read_bytes(pointer, bytes) < bytes.size())
        return;
    add_comment_line(pointer, fmt_string("; pointer to %s", entry_label));
    const Address entry = make_address(read_int_in_order(bytes, byte_order::little_endian));
    add_comment_line(entry, "");
    set_label(entry, entry_label, LabelKind::function);
    queue_address(entry, entry);
}

void NEAnalyser::add_segments() {
    for (const image_section& segment : sections().sections()) {
        add_section(segment.start.segment(), segment,
                    {segment.start.value(), segment.size, segment.offset, segment.file_size});
    }
}

void NEAnalyser::add_exports() {
    auto names = names_by_ordinal(*ne_);
    for (const ne_entry_bundle& bundle : ne_->entry_bundles) {
        for (const zq_ne_entrypoint& entry : bundle.entries)
            add_export(entry.address, names[entry.ordinal], entry.ordinal);
    }
}

void NEAnalyser::add_imports() {
    for (const auto& [import, address] : ne_->imports) {
        const std::string name = import.by_name ? ne_imported_name(file(), ne_->header, import.ordinal) : "";
        add_comment_line(address, "");
        set_label(address, import_label_name(module_name(*ne_, import.module), name, import.ordinal),
                  LabelKind::function);
        set_int_type(address, int_subtype::byte);
    }
}

} // namespace zq
