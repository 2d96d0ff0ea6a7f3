/*
 * Gives the registered objects one idle call per step, in turn, and repaints the application when
 * the pacer says so. Passing the end of the list closes a round, and a round without work yields
 * to the system before the next begins.
 */
#include "ui/idle.h"

#include "core/object.h"
#include "sys/terminal.h"
#include "ui/dialog.h"

#include <utility>
#include <vector>

namespace zq {
namespace {

struct idle_list {
    std::vector<Object*> objects;
    std::size_t next = 0;
    bool worked_this_round = false;
};

idle_list idlers;

// With no work left there is nothing to merge a repaint with, so it does not wait out the time slice.
void rest() {
    if (application && background_repaint.take())
        draw_and_flush(*application);
    sys_yield();
}

bool run_next_slice() {
    if (idlers.next >= idlers.objects.size()) {
        idlers.next = 0;
        // The flag is read and reset in one go, so the new round starts at false. An empty list
        // rests at every step.
        if (!std::exchange(idlers.worked_this_round, false) || idlers.objects.empty())
            rest();
    }
    if (idlers.objects.empty())
        return false;
    // The index moves on before the call, and idle may itself change the list.
    const bool worked = idlers.objects[idlers.next++]->idle();
    idlers.worked_this_round |= worked;
    return worked;
}

} // namespace

void idle_register(Object& object) {
    idlers.objects.push_back(&object);
}

void idle_unregister(Object& object) {
    std::erase(idlers.objects, &object);
}

bool idle_step() {
    const bool worked = run_next_slice();
    if (application && background_repaint.take_due())
        draw_and_flush(*application);
    return worked;
}

bool init_idle() {
    idlers = {};
    return true;
}

void done_idle() {
    idlers = {};
}

} // namespace zq
