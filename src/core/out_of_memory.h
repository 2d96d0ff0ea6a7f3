#pragma once
// What happens when an allocation fails.

namespace zq {

enum class out_of_memory_action {
    exit,
    give_up, // the allocation throws std::bad_alloc
    retry,
};

using out_of_memory_handler = out_of_memory_action (*)();

// Says so and ends the program with exit code 1.
[[noreturn]] out_of_memory_action default_out_of_memory();

void set_out_of_memory_handler(out_of_memory_handler handler);

} // namespace zq
