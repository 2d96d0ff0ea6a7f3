#pragma once
// The page on which a format shows its analysis: the analyser's viewer under two rows of information.

#include "analyser/window/analyser_viewer.h"
#include "core/atom.h"
#include "ui/group.h"
#include "viewers/format_group.h"

namespace zq {

class image_page : public zq_group {
public:
    // Logs that the analyser starts.
    void init(const bounds& area, std::string_view format, const zq_streamfile& file);

    bounds viewer_area() const;
    void show(owned<zq_aviewer> viewer, Address cursor);
};

// `format` is the short name that leads the names of the format's pages: "pe". FormatAnalyser derives from
// format_analyser and is set up by init(record, file); from here on it can be read from a state file.
template <class FormatAnalyser, class Viewer = zq_aviewer, class Record>
owned<zq_view> make_image_page(const bounds& area, const std::string& format, const Record& record, zq_streamfile& file,
                               zq_format_group& group) {
    register_classes<FormatAnalyser>();
    auto page = make<image_page>(area, format, file);
    auto analyser = make<FormatAnalyser>(record, file);
    const listing_range range = analyser->image_range();
    const Address cursor = analyser->initial_address();
    page->show(make<Viewer>(page->viewer_area(), format + "/image", file, &group, std::move(analyser), range), cursor);
    return page;
}

} // namespace zq
