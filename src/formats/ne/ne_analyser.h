#pragma once
// The analyser of NE images: 16-bit x86 code at segment:offset addresses.

#include "formats/common/format_analyser.h"
#include "formats/ne/ne_shared.h"

namespace zq {

class NEAnalyser : public format_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAS");

    // `file` is the relocation layer, if there is one.
    void init(const zq_ne_shared& ne, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "NE/Analyser"; }

    Address initial_address() const override;
    owned<Assembler> create_assembler() const override;
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override;

private:
    void add_loader_entry(Address pointer, std::string_view pointer_label, std::string_view entry_label);
    void add_segments();
    void add_exports();
    void add_imports();

    const zq_ne_shared* ne_ = nullptr;
};

} // namespace zq
