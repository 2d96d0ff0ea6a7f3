#pragma once
// The analyser of LE images and VxDs: 32-bit x86 code at linear addresses. Its file is the relocated image, so what the
// base class calls file offsets are image offsets.

#include "formats/common/format_analyser.h"
#include "formats/le/le_shared.h"

namespace zq {

class LEAnalyser : public format_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAU");

    // `file` is the record's relocation layer.
    void init(const zq_le_shared& le, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "LE/Analyser"; }

    Address initial_address() const override;
    Address address_at_real_file_offset(file_offset offset) const override;
    owned<Assembler> create_assembler() const override;
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override;

private:
    void add_objects();

    const zq_le_shared* le_ = nullptr;
};

} // namespace zq
