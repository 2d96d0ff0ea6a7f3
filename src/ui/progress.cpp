#include "ui/progress.h"

#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/repaint_pacer.h"

namespace zq {
namespace {

constexpr view_size text_margins{3, 4};
constexpr int fixed_text_row = 3;

// Shared by all runs, since a caller may start thousands of short ones in a row.
repaint_pacer progress_repaint;

} // namespace

void zq_progress_indicator::init(const bounds& area, std::string_view fixed_text) {
    zq_window::init(area, {}, frame_style::plain);
    const int text_width = area.w - text_margins.w;
    text_ = &add<zq_statictext>(bounds{1, 1, text_width, area.h - text_margins.h}, "", text_align::center);
    add<zq_statictext>(bounds{1, fixed_text_row, text_width, 1}, fixed_text, text_align::center);
}

bool run_with_progress(const progress_step& step) {
    const auto window = make<zq_progress_indicator>(center_bounds(), "ESC to cancel");
    // The application paints over the window at the latest in the next idle step.
    background_repaint.request();
    for (bool more = true; more;) {
        more = step(window->text_view());
        if (keyb_key_waiting() && keyb_read_key() == key_esc)
            return false;
        progress_repaint.request();
        if (progress_repaint.take_due())
            draw_and_flush(*window);
    }
    return true;
}

} // namespace zq
