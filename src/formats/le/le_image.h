#pragma once
// The views of an LE file that read its relocated image and not the file itself.

#include "formats/le/le_shared.h"
#include "viewers/format_group.h"

namespace zq {

// Works in image offsets like any Viewer in those of its file, and translates the one that it tells others.
template <class Viewer> class le_image_viewer : public Viewer {
public:
    std::optional<file_offset> current_file_offset() override {
        const std::optional<file_offset> image_offset = this->current_offset();
        const auto piece = image_offset ? shared().page_file->map_offset(*image_offset) : std::nullopt;
        return piece ? std::optional(piece->offset) : std::nullopt;
    }

protected:
    const zq_le_shared& shared() const { return this->get_group()->template get_shared_data<zq_le_shared>(); }
};

owned<zq_view> le_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
