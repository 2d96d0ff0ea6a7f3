#pragma once
// A file that someone else keeps writing to, such as a log.

#include <atomic>
#include <string>
#include <thread>

namespace zq::test {

// Appends to the file, a byte a time, for as long as this object lives, and has begun when the constructor returns.
class growing_file {
public:
    explicit growing_file(const std::string& path);
    ~growing_file();

    growing_file(const growing_file&) = delete;
    growing_file& operator=(const growing_file&) = delete;

private:
    std::atomic<bool> stopped_ = false;
    std::thread appender_;
};

} // namespace zq::test
