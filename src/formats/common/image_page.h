#pragma once
// The page on which a format shows its analysis: the analyser's viewer under two rows of information.

#include "analyser/window/analyser_viewer.h"
#include "core/atom.h"
#include "formats/common/section_map.h"
#include "ui/group.h"
#include "viewers/format_group.h"

namespace zq {

// From the first address of the sections to their last, leaving out the empty ones. Without any it is address 0.
listing_range range_of(const section_map& image, address_kind kind);

class image_page : public zq_group {
public:
    // `format` is the short name that leads the names of the format's pages: "pe". Logs that the analyser starts.
    void init(const bounds& area, std::string_view format, zq_streamfile& file, zq_format_group& group);

    // Lists `range` with the cursor on `entry`. A Viewer derived from zq_aviewer is set up by the same init().
    // From here on the analyser's class can be read from a state file.
    template <class Viewer = zq_aviewer, class FormatAnalyser>
    Viewer& show(owned<FormatAnalyser> analyser, listing_range range, image_address entry) {
        register_classes<FormatAnalyser>();
        auto viewer = make<Viewer>(viewer_area(), format_ + "/image", *file_, group_, std::move(analyser), range);
        Viewer& shown = *viewer;
        arrange(std::move(viewer), entry);
        return shown;
    }

private:
    bounds viewer_area() const;
    void arrange(owned<zq_aviewer> viewer, image_address entry);

    std::string format_;
    zq_streamfile* file_ = nullptr;
    zq_format_group* group_ = nullptr;
};

} // namespace zq
