#include "app/startup/app_step.h"

#include "app/application.h"
#include "core/bytes.h"
#include "core/out_of_memory.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace zq {
namespace {

// Enough to show the warning.
constexpr std::size_t memory_reserve_size = 16384;

std::unique_ptr<screendrawbuf> owned_screen;
owned<zq_app> owned_app;
byte_vector memory_reserve;

out_of_memory_action low_memory_handler() {
    if (memory_reserve.empty())
        return out_of_memory_action::exit;
    memory_reserve = byte_vector();
    // Whatever was allocating is half done, so nothing else may run or be drawn.
    message_box(box_buttons::ok, "warning", run_mode::exclusive, text_align::center, "the memory is getting low...");
    return out_of_memory_action::retry;
}

} // namespace

bool init_app() {
    terminal* const output = sys_terminal();
    if (!output)
        return false;
    owned_screen = std::make_unique<screendrawbuf>(*output);
    screen = owned_screen.get();
    register_project_classes();
    owned_app = make<zq_app>(screen->area());

    memory_reserve.resize(memory_reserve_size);
    set_out_of_memory_handler(low_memory_handler);
    return true;
}

void done_app() {
    set_out_of_memory_handler(default_out_of_memory);
    memory_reserve = byte_vector();

    owned_app.reset();
    unregister_project_classes();
    screen = nullptr;
    owned_screen.reset();
}

} // namespace zq
