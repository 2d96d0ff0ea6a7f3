#include "formats/elf/elf_analyser.h"

#include "analyser/adapters/analy_ia64.h"
#include "analyser/adapters/analy_x86.h"
#include "analyser/label_names.h"
#include "asm/x86/x86asm.h"
#include "formats/common/work_allowance.h"
#include "formats/elf/demangler.h"
#include "formats/elf/elf_texts.h"
#include "ui/message_box.h"

#include <unordered_set>

namespace zq {
namespace {

// More than 1, because in an honest file too one name may be the end of another.
constexpr file_offset symbol_bytes_per_file_byte = 4;

std::string_view entry_text(elf_file_type type) {
    switch (type) {
    case elf_file_type::executable: return ";  executable entry point";
    case elf_file_type::shared_object: return ";  dynamic executable entry point";
    default: return ";  entry point";
    }
}

} // namespace

// What is kept from one symbol table to the next.
struct ElfAnalyser::symbol_import {
    work_allowance allowance;
    std::unordered_set<std::string> names_seen;
    demangler names;
};

void ElfAnalyser::init(const zq_elf_shared& elf, zq_streamfile& file) {
    elf_ = &elf;
    format_analyser::init(file, elf.kind_of_addresses(), elf.sections);
}

owned<AnalyDisassembler> ElfAnalyser::create_analy_disassembler() {
    switch (elf_->header.machine) {
    case elf_machine::intel_386:
        return make<AnalyX86Disassembler>(*this, elf_->is_64bit() ? analy_x86_flag::flat64 : analy_x86_flag::none);
    case elf_machine::ia64:
        if (elf_->is_64bit())
            return make<AnalyIA64Disassembler>(*this);
        error_box("Intel IA64 cant be used in a 32-Bit ELF.");
        return nullptr;
    default: return warn_of_unknown_machine(static_cast<std::uint32_t>(elf_->header.machine));
    }
}

owned<Assembler> ElfAnalyser::create_assembler() const {
    return elf_->header.machine == elf_machine::intel_386 ? make<x86asm>(x86_mode32) : nullptr;
}

void ElfAnalyser::begin_analysis() {
    const Address entry = initial_address();
    queue_address(entry, entry);
    add_sections();

    symbol_import import{.allowance = work_allowance(file(), symbol_bytes_per_file_byte)};
    for (std::size_t i = 1; i < elf_->section_headers.size(); ++i) {
        if (elf_->section_headers[i].is_symbol_table())
            import_symbol_table(elf_->section_headers[i], import);
    }

    add_entry_banner(entry, entry_text(elf_->header.type));
    Analyser::begin_analysis();
}

void ElfAnalyser::add_sections() {
    auto mapped = sections().sections().begin();
    for (std::size_t i = 0; i < elf_->section_headers.size(); ++i) {
        const elf_section& section = elf_->section_headers[i];
        if (!elf_section_occupies_memory(section))
            continue;
        const std::uint32_t size = low_dword(section.size);
        if (is_valid_address(mapped->start))
            add_section(i + 1, *mapped, {low_dword(section.address), size, section.offset, size});
        ++mapped;
    }
}

void ElfAnalyser::import_symbol_table(const elf_section& table, symbol_import& import) {
    const std::uint64_t count = elf_entry_count(file(), table, elf_->symbol_size());
    for (std::uint64_t i = 1; i < count; ++i) {
        const std::optional<elf_symbol> symbol = read_elf_symbol(file(), *elf_, table, i);
        const std::string name = symbol ? read_elf_symbol_name(file(), *elf_, table, *symbol).value_or("") : "";
        if (!import.allowance.spend(elf_->symbol_size() + name.size()))
            return;
        if (!name.empty())
            import_symbol(*symbol, name, import);
    }
}

void ElfAnalyser::import_symbol(const elf_symbol& symbol, const std::string& name, symbol_import& import) {
    const bool is_function = symbol.type == elf_symbol_type::none || symbol.type == elf_symbol_type::function;
    const Address at = elf_->address_of(symbol);
    if (!is_function && symbol.type != elf_symbol_type::object)
        return;
    if (!is_valid_address(at) || !import.names_seen.insert(name).second)
        return;

    const std::string readable = import.names.demangle(name).value_or(name);
    const char* binding = lookup_text(symbol.binding, elf_symbol_bindings, "?");
    if (is_function) {
        add_symbol_banner(at, fmt_string("; function %s (%s)", readable, binding));
        queue_address(at, at);
    } else {
        add_symbol_banner(at, fmt_string("; data object %s, size %u (%s)", readable, symbol.size, binding));
    }
    set_label(at, make_valid_label(name), is_function ? LabelKind::function : LabelKind::data);
}

} // namespace zq
