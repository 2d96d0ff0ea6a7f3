#pragma once
// A folder that is a file system of its own, small enough to fill. Mounting it takes root, as the tests run.

#include "support/files.h"

#include <cstdint>

namespace zq::test {

class small_file_system {
public:
    explicit small_file_system(std::uint64_t size);
    ~small_file_system();
    small_file_system(const small_file_system&) = delete;
    small_file_system& operator=(const small_file_system&) = delete;

    const std::string& path() const { return dir_.path(); }

private:
    scratch_dir dir_;
};

} // namespace zq::test
