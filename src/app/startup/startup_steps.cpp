/*
 * Lists the named steps of the startup and runs them in order, counting those that succeed. That
 * count decides everything after it: the destructor ends exactly that many steps, last first, and
 * the failed step is the one the count points at.
 */
#include "app/startup/startup_steps.h"

#include "analyser/area.h"
#include "analyser/store/registration.h"
#include "app/startup/app_step.h"
#include "asm/asm_startup.h"
#include "core/atom.h"
#include "core/containers/registration.h"
#include "core/settings/palette.h"
#include "core/settings/registry.h"
#include "core/store/system_config.h"
#include "sys/program.h"
#include "ui/clipboard.h"
#include "ui/history.h"
#include "ui/idle.h"
#include "ui/keyboard.h"
#include "ui/view.h"

namespace zq {

// The order matters: the built-in registry is a stored image of objects whose classes the steps before it register,
// and the application needs all the others.
std::vector<startup_step> program_steps(const std::string& program_path) {
    return {
        {"system", init_system},
        {"atom", init_atom, done_atom},
        {"string", init_string, done_string},
        {"data", init_data, done_data},
        {"pal", init_pal, done_pal},
        {"registry", init_registry, done_registry},
        {"keyb", init_keyb},
        {"idle", init_idle, done_idle},
        {"hist", init_hist, done_hist},
        {"clipboard", init_clipboard, done_clipboard},
        {"obj", init_obj, done_obj},
        {"analyser", init_analyser, done_analyser},
        {"asm", init_asm, done_asm},
        {"stddata", init_stddata, done_stddata},
        {"cfg", [=] { return init_cfg(program_path); }, done_cfg},
        {"app", init_app, done_app},
    };
}

started_steps::started_steps(std::vector<startup_step> steps) : steps_(std::move(steps)) {
    // A step whose init returns false isn't counted, so its own done never runs. If the third step
    // fails, started_ stays at 2, and the destructor ends steps 1 and 0.
    while (started_ < steps_.size() && steps_[started_].init())
        ++started_;
}

started_steps::~started_steps() {
    while (started_ > 0) {
        // Some steps, such as "system" and "keyb", have no done, and calling an empty
        // std::function would throw.
        if (const startup_step& step = steps_[--started_]; step.done)
            step.done();
    }
}

// The constructor stops early only at a failure, so a count below the number of steps means that
// one failed.
std::optional<std::string_view> started_steps::failed_step() const {
    return started_ < steps_.size() ? std::optional(steps_[started_].name) : std::nullopt;
}

} // namespace zq
