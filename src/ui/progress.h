#pragma once
// Long operations, run step by step under a small window and cancelled with Esc.

#include "ui/widgets/static_text.h"
#include "ui/window.h"

#include <functional>

namespace zq {

class zq_progress_indicator : public zq_window {
public:
    void init(const bounds& area, std::string_view fixed_text);
    [[nodiscard]] zq_text& text_view() { return *text_; }
    [[nodiscard]] std::string_view default_palette_name() const override { return "dialog"; }

private:
    zq_statictext* text_ = nullptr;
};

// Does a little of the work, may describe it in the text view, and answers whether there is more to do.
using progress_step = std::function<bool(zq_text& progress)>;

// True when the steps ran to their end, false when the user cancelled. A step costs no system call, and the window is
// repainted only about 30 times a second. A run that a step starts goes on in the window of the run under way, and
// cancelling it cancels that run too, so that work made of many short runs shows one window and stops at one Esc.
[[nodiscard]] bool run_with_progress(const progress_step& step);

// For work that must not stop half done, such as moving the rest of a file into place after a cancel: the window offers
// no Esc, and keys wait until the steps have ended.
void run_to_completion(const progress_step& step);

} // namespace zq
