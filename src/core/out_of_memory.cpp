/*
 * Decides what a failed allocation does. The installed new-handler asks current_handler and turns
 * its answer into a return, a throw or an exit; while a memory_bounded_work lives, a handler that
 * throws memory_short stands in its place. ensure_memory_for() acts earlier, by asking the probe
 * first.
 */
#include "core/out_of_memory.h"

#include "sys/command.h"
#include "sys/memory.h"
#include "sys/terminal.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zq {
namespace {

constexpr int handler_exit_code = 666;

out_of_memory_handler current_handler = default_out_of_memory;
memory_probe current_probe = sys_can_allocate;

[[noreturn]] void leave(int exit_code) {
    sys_stop_commands();
    sys_restore_terminal();
    std::fputs("Out of memory.\n", stdout);
    std::fflush(stdout);
    // _Exit runs no destructors or atexit functions and need not flush, hence the fflush before
    // it.
    std::_Exit(exit_code);
}

void on_failed_allocation() {
    switch (current_handler()) {
    case out_of_memory_action::retry: return;
    case out_of_memory_action::give_up: throw std::bad_alloc();
    case out_of_memory_action::exit: leave(handler_exit_code);
    }
}

[[noreturn]] void stop_bounded_work() {
    throw memory_short();
}

} // namespace

out_of_memory_action default_out_of_memory() {
    leave(EXIT_FAILURE);
}

void set_out_of_memory_handler(out_of_memory_handler handler) {
    current_handler = handler;
    std::set_new_handler(on_failed_allocation);
}

memory_bounded_work::memory_bounded_work() : outer_(std::set_new_handler(stop_bounded_work)) {}

memory_bounded_work::~memory_bounded_work() {
    std::set_new_handler(outer_);
}

void ensure_memory_for(std::size_t bytes) {
    // Comparing with the maximum less the headroom first keeps the sum from wrapping round to a
    // small number that the probe would grant.
    if (bytes > std::numeric_limits<std::size_t>::max() - memory_headroom || !current_probe(bytes + memory_headroom))
        throw memory_short();
}

void set_memory_probe(memory_probe probe) {
    current_probe = probe;
}

} // namespace zq
