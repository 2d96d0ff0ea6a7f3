/*
 * Prepares the analysis of a PE image: it picks the disassembler and seeds the analyser with the
 * entry point, sections, exports and imports before the general analysis starts. All of it is
 * drawn from the zq_pe_shared handed to init, which therefore has to be called first. Imports and
 * delay imports share their label names but not their address arithmetic.
 */
#include "formats/pe/pe_analyser.h"

#include "analyser/adapters/analy_ia64.h"
#include "analyser/adapters/analy_il.h"
#include "analyser/label_names.h"
#include "ui/message_box.h"

namespace zq {
namespace {

std::string label_of(const zq_pe_import_function& function, const pe_imports& imports) {
    return import_label_name(imports.libraries[function.library], function.name.value_or(""), function.ordinal);
}

} // namespace

void PEAnalyser::init(const zq_pe_shared& pe, zq_streamfile& file) {
    // Kept as a pointer, not copied: the shared data must outlive the analyser.
    pe_ = &pe;
    coff_family_analyser::init(file, pe.headers.coff.machine, pe.headers.kind_of_addresses(), pe.headers.sections);
}

owned<AnalyDisassembler> PEAnalyser::create_analy_disassembler() {
    // Tested before the machine type, because an image with IL is disassembled as IL whatever
    // machine its header names. The lambda refers to the il data inside the shared data, not to a
    // copy.
    if (pe_->il) {
        const auto user_string = [&il = *pe_->il](std::uint32_t index) { return pe_il_user_string(il, index); };
        return make<AnalyILDisassembler>(*this, il_callbacks{user_string, pe_il_token_kind});
    }
    const pe_headers& headers = pe_->headers;
    // Machine and magic must agree: x86 is refused in PE32+, and IA64 further down in anything
    // else. A refusal shows a message and returns no disassembler.
    if (is_x86(headers.coff.machine) && headers.is_pe32_plus()) {
        error_box("x86 cant be used in PE64 format.");
        return nullptr;
    }
    if (headers.coff.machine != coff_machine::ia64)
        return coff_family_analyser::create_analy_disassembler();
    if (headers.is_pe32_plus())
        return make<AnalyIA64Disassembler>(*this);
    error_box("Intel IA64 cant be used in PE32 format.");
    return nullptr;
}

void PEAnalyser::begin_analysis() {
    const pe_headers& headers = pe_->headers;
    const Address entry = initial_address();
    queue_address(entry, entry);
    add_sections(headers.section_headers);
    if (pe_->exports)
        add_exports(*pe_->exports);
    if (pe_->imports)
        add_imports(*pe_->imports);
    if (pe_->delay_imports)
        add_delay_imports(*pe_->delay_imports);
    add_entry_banner(entry, headers.coff.is_library ? ";  dll entry point" : ";  program entry point");
    // Comes last, so that the entry point, names and labels above are in place when the general
    // analysis begins.
    Analyser::begin_analysis();
}

void PEAnalyser::add_exports(const pe_exports& exports) {
    for (const zq_pe_export_function& function : exports.functions)
        add_export(pe_->headers.address_of(function.rva), function.name.value_or(""), function.ordinal);
}

void PEAnalyser::add_imports(const pe_imports& imports) {
    for (const zq_pe_import_function& function : imports.functions) {
        const Address slot = pe_->headers.address_of(function.address);
        // An address outside the image cannot carry a label, so the import is passed over.
        if (!is_valid_address(slot))
            continue;
        const std::string label = label_of(function, imports);
        add_comment_line(slot, "");
        // When the label cannot be set, the rva of the slot is appended to tell the two apart: a
        // second "name" at rva 0x2010 becomes "name_2010".
        if (!set_label(slot, label, LabelKind::function)) {
            add_comment_line(slot, "; duplicate import");
            set_label(slot, fmt_string("%s_%x", label, function.address), LabelKind::function);
        }
        // The slot holds a pointer, 8 bytes wide in PE32+ and 4 in PE32.
        set_int_type(slot, pe_->headers.is_pe32_plus() ? int_subtype::qword : int_subtype::dword);
    }
}

void PEAnalyser::add_delay_imports(const pe_imports& imports) {
    for (const zq_pe_import_function& function : imports.functions) {
        // The address is used without adding the image base, unlike the rvas in add_imports.
        const Address loader = make_address(function.address);
        const std::string name = function.name ? *function.name + ", " : "";
        add_symbol_banner(loader,
                          fmt_string("; delay import function loader for %sordinal %04x", name, function.ordinal));
        set_label(loader, label_of(function, imports), LabelKind::function);
    }
}

} // namespace zq
