/*
 * Starts a thread that appends to the file until the destructor sets the flag and joins it.
 */
#include "support/growing_file.h"

#include "support/waiting.h"

#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace zq::test {

growing_file::growing_file(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0)
        throw std::runtime_error("cannot append to " + path);
    // Measured before the thread starts, so that even its first byte counts as growth in the wait
    // below.
    const auto start = std::filesystem::file_size(path);
    appender_ = std::thread([this, file] {
        while (!stopped_)
            if (::write(file, "+", 1) != 1)
                break;
        ::close(file);
    });
    wait_until([&] { return std::filesystem::file_size(path) > start; }, "the file to grow");
}

growing_file::~growing_file() {
    stopped_ = true;
    appender_.join();
}

} // namespace zq::test
