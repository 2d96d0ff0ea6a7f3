#pragma once
// The analyser of ELF images. It starts from the entry point and from the symbols of every symbol table.

#include "formats/common/format_analyser.h"
#include "formats/elf/elf_shared.h"

namespace zq {

class ElfAnalyser : public format_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAQ");

    void init(const zq_elf_shared& elf, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "ELF/Analyser"; }

    Address initial_address() const override { return make_address(elf_->header.entry); }
    owned<Assembler> create_assembler() const override;
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override;
    bool is_linked() const override { return elf_->header.type != elf_file_type::relocatable; }

private:
    struct symbol_import;

    void add_sections();
    void import_symbol_table(const elf_section& table, symbol_import& import);
    void import_symbol(const elf_symbol& symbol, const std::string& name, symbol_import& import);

    const zq_elf_shared* elf_ = nullptr;
};

} // namespace zq
