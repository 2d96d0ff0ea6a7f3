#pragma once
// Merges the repaints that background work asks for into about 30 a second.

#include "sys/coarse_clock.h"

#include <chrono>
#include <utility>

namespace zq {

class repaint_pacer {
public:
    // Costs next to nothing. The request stands until it is taken, so the last one is never lost.
    void request() { requested_ = true; }

    bool pending() const { return requested_; }

    // Whether a request stood, due or not.
    [[nodiscard]] bool take() { return std::exchange(requested_, false); }

    // True when a request stands and the last repaint is long enough ago; the caller then repaints. Long work asks at
    // every step, so the clock is the cheap one.
    [[nodiscard]] bool take_due() {
        if (!requested_)
            return false;
        const auto now = coarse_clock::now();
        if (now < next_repaint_)
            return false;
        next_repaint_ = now + interval;
        requested_ = false;
        return true;
    }

private:
    static constexpr std::chrono::milliseconds interval{33};

    bool requested_ = false;
    coarse_clock::time_point next_repaint_;
};

// Idle objects request a repaint here instead of drawing; the loop that runs them takes it.
inline repaint_pacer background_repaint;

} // namespace zq
