#pragma once
// A disk that fails on request. The linker routes the program's file calls through here (see tests/CMakeLists.txt).

#include <cstddef>

namespace zq::test {

// While it lives, counts the calls that change files (write, resize, sync, close after writing, rename) and fails the
// one with the given number, counted from 0, with ENOSPC. A failing write still stores half of its bytes.
class disk_fault {
public:
    explicit disk_fault(std::size_t failing_call);
    disk_fault(const disk_fault&) = delete;
    disk_fault& operator=(const disk_fault&) = delete;
    ~disk_fault();

    // False once `failing_call` is beyond the calls that the operation makes.
    bool happened() const;
};

// How many read calls on files have been made so far.
std::size_t disk_read_count();

} // namespace zq::test
