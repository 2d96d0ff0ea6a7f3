/*
 * Opens the view of the relocated image and searches it object by object. le_image_init leaves its
 * file argument unused and builds the page on the shared relocation layer, so what is shown and
 * searched has its fixups applied.
 */
#include "formats/le/le_image.h"

#include "formats/common/image_page.h"
#include "formats/common/relocating_viewer.h"
#include "formats/le/le_analyser.h"
#include "viewers/search/range_search.h"

#include <algorithm>

namespace zq {
namespace {

// The image as if it ended with one object, so that the hole behind that is no read error.
class image_up_to : public zq_layer_streamfile {
public:
    void init(zq_streamfile& image, file_offset end) {
        zq_layer_streamfile::init(image);
        end_ = end;
    }
    file_offset get_size() const override { return end_; }

private:
    file_offset end_ = 0;
};

class zq_le_aviewer : public le_image_viewer<zq_relocating_aviewer> {
protected:
    owned<zq_search_result> find_physical(const zq_search_request& request, file_offset start,
                                          file_offset end) override {
        // Sorted in a copy, since LEAnalyser::add_objects pairs the shared sections with the
        // objects by index. The object that lies lowest in the image is searched first, and the
        // first match ends the loop.
        std::vector<image_section> objects = shared().sections.sections();
        std::ranges::sort(objects, {}, &image_section::offset);
        for (const image_section& object : objects) {
            const auto image = make<image_up_to>(get_file(), object.offset + object.file_size);
            if (auto match = search_file_range(request, start, end, *image, object.offset, object.file_size))
                return match;
        }
        return nullptr;
    }
};

} // namespace

owned<zq_view> le_image_init(const bounds& area, zq_streamfile&, zq_format_group& group) {
    const auto& le = group.get_shared_data<zq_le_shared>();
    return make_image_page<LEAnalyser, zq_le_aviewer>(area, "le", le, *le.reloc_file, group);
}

} // namespace zq
