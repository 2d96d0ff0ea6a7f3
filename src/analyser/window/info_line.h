#pragma once
// The rows above a listing that say where its cursor is.

#include "analyser/window/analyser_viewer.h"
#include "ui/widgets/static_text.h"

namespace zq {

class AnalyInfoline : public zq_statictext {
public:
    // In the format, %s is the section, %O the file offset, %o the address, %u the instruction and %f the place in the
    // function.
    void init(const bounds& area, zq_aviewer& viewer, std::string_view format);

    std::string get_text() const override;
    void redraw() override;

private:
    view_ref viewer_;
    std::string format_;
};

} // namespace zq
