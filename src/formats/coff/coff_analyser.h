#pragma once
// The analyser of COFF images. It starts from the entry point alone.

#include "formats/coff/coff_family_analyser.h"
#include "formats/coff/coff_shared.h"

namespace zq {

class CoffAnalyser : public coff_family_analyser {
public:
    static constexpr object_id_t class_id = make_id("ANAR");

    // Only for a file that is an image.
    void init(const zq_coff_shared& coff, zq_streamfile& file);

    object_id_t object_id() const override { return class_id; }
    std::string_view type_name() const override { return "COFF/Analyser"; }

    Address initial_address() const override { return make_address(coff_->optional_header->entry_point); }
    void begin_analysis() override;

private:
    const zq_coff_shared* coff_ = nullptr;
};

} // namespace zq
