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

struct progress_run {
    zq_progress_indicator& window;
    bool cancellable = true;
    bool cancelled = false;
};

// The run under way, whose window the runs that its steps start go on in.
progress_run* current_run = nullptr;

bool run_steps(progress_run& run, const progress_step& step) {
    for (bool more = true; more;) {
        more = step(run.window.text_view());
        if (run.cancellable && !run.cancelled && keyb_key_waiting() && keyb_read_key() == key_esc)
            run.cancelled = true;
        if (run.cancelled) // here or in a run that the step started
            return false;
        progress_repaint.request();
        if (progress_repaint.take_due())
            draw_and_flush(run.window);
    }
    return true;
}

// A run goes on in the window of the one under way when both can be cancelled alike.
bool run_in_window(const progress_step& step, bool cancellable) {
    if (current_run && current_run->cancellable == cancellable)
        return run_steps(*current_run, step);
    const auto window = make<zq_progress_indicator>(center_bounds(), cancellable ? "ESC to cancel" : "");
    // The application paints over the window at the latest in the next idle step.
    background_repaint.request();
    progress_run run{*window, cancellable};
    progress_run* const outer = current_run;
    struct scope_of_run {
        scope_of_run(progress_run& run, progress_run* outer) : outer_(outer) { current_run = &run; }
        ~scope_of_run() { current_run = outer_; }
        scope_of_run(const scope_of_run&) = delete;
        scope_of_run& operator=(const scope_of_run&) = delete;

    private:
        progress_run* outer_;
    } const scope(run, outer);
    return run_steps(run, step);
}

} // namespace

void zq_progress_indicator::init(const bounds& area, std::string_view fixed_text) {
    zq_window::init(area, {}, frame_style::plain);
    const int text_width = area.w - text_margins.w;
    text_ = &add<zq_statictext>(bounds{1, 1, text_width, area.h - text_margins.h}, "", text_align::center);
    add<zq_statictext>(bounds{1, fixed_text_row, text_width, 1}, fixed_text, text_align::center);
}

bool run_with_progress(const progress_step& step) {
    return run_in_window(step, true);
}

void run_to_completion(const progress_step& step) {
    static_cast<void>(run_in_window(step, false));
}

} // namespace zq
