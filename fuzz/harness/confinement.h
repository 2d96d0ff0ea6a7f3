#pragma once
// Keeps the program inside a scratch folder, whatever keys it is given and whoever runs it.

#include "support/environment.h"
#include "support/files.h"

#include <cstddef>

#include <sys/resource.h>

namespace zq::fuzz {

// While it lives, a fresh folder is the current directory and the only place where files can be opened, listed, made,
// changed or removed. No process can be started, so there are no shell commands and no desktop clipboard.
class confinement {
public:
    static constexpr rlim_t max_file_size = 1 << 20;

    // Whether a file of that size can be written inside. An input that can't is skipped, never reported: writing it
    // would fail before the program saw it.
    static constexpr bool holds(std::size_t size) { return size <= max_file_size; }

    confinement();
    ~confinement();

    const test::scratch_dir dir;

private:
    // Always the same value: setenv keeps each one that it has seen, and libFuzzer would suspect a leak in every run.
    const test::environment_variable temporary_files_{"TMPDIR", "."};
    std::string previous_directory_;
    rlimit previous_size_limit_{};
};

} // namespace zq::fuzz
