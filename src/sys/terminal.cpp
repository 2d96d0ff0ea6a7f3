/*
 * Keeps one pointer to the terminal in use, which each terminal_in_use object sets and its
 * destructor puts back.
 */
#include "sys/terminal.h"

#include <utility>

namespace zq {
namespace {

terminal* current = nullptr;

} // namespace

terminal_in_use::terminal_in_use(terminal& used) : previous_(std::exchange(current, &used)) {}

terminal_in_use::~terminal_in_use() {
    current = previous_;
}

terminal* sys_terminal() {
    return current;
}

void sys_yield() {
    if (current)
        current->yield();
}

} // namespace zq
