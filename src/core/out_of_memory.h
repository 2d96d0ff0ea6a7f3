#pragma once
// What happens when an allocation fails: the operation that asked for the memory stops, if it is one that can, and
// otherwise the handler decides.

#include <cstddef>
#include <new>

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

// An operation that the user started ran short of memory, and stops. Whoever runs the operation catches it, keeps what
// was done and says why; nothing else does.
class memory_short : public std::bad_alloc {
public:
    [[nodiscard]] const char* what() const noexcept override { return "not enough memory"; }
};

// Marks the work of an operation that can grow without bound, such as a replace-all or a copy into the clipboard.
// While one lives, a failed allocation throws memory_short instead of asking the handler. Only work that stays whole
// when an allocation throws, as the standard containers do, may run inside: a step of the operation, not its drawing.
class memory_bounded_work {
public:
    memory_bounded_work();
    ~memory_bounded_work();
    memory_bounded_work(const memory_bounded_work&) = delete;
    memory_bounded_work& operator=(const memory_bounded_work&) = delete;

private:
    std::new_handler outer_;
};

// What is left to the program when an operation stops for memory: enough to draw, to answer keys and to show why.
inline constexpr std::size_t memory_headroom = std::size_t{32} << 20;

// Throws memory_short unless `bytes` more could be had with the headroom still left. An operation asks before each
// step, with what the step and the finishing of the operation after it may take, so that it stops where its work is
// whole.
void ensure_memory_for(std::size_t bytes);

// Answers whether `bytes` more could be had now. The host's answer by default; one with a tighter budget may take its
// place.
using memory_probe = bool (*)(std::size_t bytes);
void set_memory_probe(memory_probe probe);

} // namespace zq
