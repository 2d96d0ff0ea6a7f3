#pragma once
// The analyser of a class's bytecode. Its addresses are file offsets, and only those of the methods are valid.

#include "formats/common/format_analyser.h"
#include "formats/java/java_shared.h"

namespace zq {

class ClassAnalyser : public format_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAT");

    void init(const zq_class_shared& shared, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "Java-Class/Analyser"; }

    Address initial_address() const override { return invalid_addr; }
    listing_range image_range() const override;
    Address address_at_file_offset(file_offset offset) const override;
    std::optional<std::string> section_name_of(Address /*at*/) const override { return "test"; }
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override;
    bool stores_validarea() const override { return false; }

private:
    void add_method(const ClassMethod& method);

    const zq_class_shared* shared_ = nullptr;
};

} // namespace zq
