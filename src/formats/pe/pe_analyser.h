#pragma once
// The analyser of PE and PE32+ images: it starts from the entry point and the exports, and names the imports.

#include "formats/coff/coff_family_analyser.h"
#include "formats/pe/pe_shared.h"

namespace zq {

class PEAnalyser : public coff_family_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAP");

    void init(const zq_pe_shared& pe, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "PE/Analyser"; }

    Address initial_address() const override { return pe_->headers.address_of(pe_->headers.entry_rva); }
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override;

private:
    void add_exports(const pe_exports& exports);
    void add_imports(const pe_imports& imports);
    void add_delay_imports(const pe_imports& imports);

    const zq_pe_shared* pe_ = nullptr;
};

} // namespace zq
