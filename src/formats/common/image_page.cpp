#include "formats/common/image_page.h"

#include "analyser/window/info_line.h"
#include "core/log.h"
#include "core/strings.h"

namespace zq {
namespace {

constexpr int info_rows = 2;
constexpr std::string_view info_format = "<%s> @%O  %u\n%f";

} // namespace

listing_range range_of(const section_map& image, address_kind kind) {
    std::optional<listing_range> range;
    for (const image_section& section : image.sections()) {
        if (section.size == 0)
            continue;
        const listing_range own{section.start, {kind, section.start.value() + (section.size - 1)}};
        range = range ? listing_range{std::min(range->low, own.low), std::max(range->high, own.high)} : own;
    }
    return range.value_or(listing_range{{kind, 0}, {kind, 0}});
}

void image_page::init(const bounds& area, std::string_view format, zq_streamfile& file, zq_format_group& group) {
    format_ = format;
    file_ = &file;
    group_ = &group;
    zq_group::init(area, view_option::resizable, format_ + "/image-g");
    set_resize_rule(stretch_with_owner);
    log_message(log_level::information, "%s: %s: loading image (starting analyser)...", file.get_filename(),
                to_upper(format));
}

bounds image_page::viewer_area() const {
    return {0, info_rows, width(), std::max(height() - info_rows, 0)};
}

void image_page::arrange(owned<zq_aviewer> viewer, image_address entry) {
    send_msg(*viewer, msg_complete_init);
    viewer->goto_address(entry, save_vstate::no);
    add<AnalyInfoline>(bounds{0, 0, width(), info_rows}, *viewer, info_format);
    insert(std::move(viewer));
    set_palette_name("window");
}

} // namespace zq
