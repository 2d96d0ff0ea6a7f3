/*
 * Lays out the analysis page, with an information line two rows high above the analyser's viewer.
 * init() comes first because viewer_area() depends on the page's size; show() then takes over the
 * finished viewer.
 */
#include "formats/common/image_page.h"

#include "analyser/window/info_line.h"
#include "core/log.h"
#include "core/strings.h"

namespace zq {
namespace {

constexpr int info_rows = 2;
constexpr std::string_view info_format = "<%s> @%O  %u\n%f";

} // namespace

void image_page::init(const bounds& area, std::string_view format, const zq_streamfile& file) {
    zq_group::init(area, view_option::resizable, fmt_string("%s/image-g", format));
    set_resize_rule(stretch_with_owner);
    log_message(log_level::information, "%s: %s: loading image (starting analyser)...", file.get_filename(),
                to_upper(format));
}

bounds image_page::viewer_area() const {
    // A page lower than the information line gives a height of 0, not a negative one.
    return {0, info_rows, width(), std::max(height() - info_rows, 0)};
}

void image_page::show(owned<zq_aviewer> viewer, Address cursor) {
    // The viewer completes its setup before the cursor moves, and the information line takes its
    // reference before ownership passes to the page.
    send_msg(*viewer, msg_complete_init);
    viewer->goto_address(cursor, save_vstate::no);
    add<AnalyInfoline>(bounds{0, 0, width(), info_rows}, *viewer, info_format);
    insert(std::move(viewer));
    set_palette_name("window");
}

} // namespace zq
