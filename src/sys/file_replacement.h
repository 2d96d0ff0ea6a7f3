#pragma once
// A temporary file beside a target that takes the target's place in one step, or not at all.

#include "sys/descriptor.h"

#include <string>

namespace zq {

// Operations that can fail answer 0 or an errno value. Without a successful commit nothing is left behind.
class file_replacement {
public:
    file_replacement() = default;
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;
    ~file_replacement();

    // An existing regular target hands on its owner and permissions. A symbolic link at `target` is itself replaced:
    // whoever means its file follows it first (sys_follow_links).
    [[nodiscard]] int begin(const std::string& target);
    const descriptor& file() const { return file_; }
    [[nodiscard]] int commit();

private:
    int create_beside(const std::string& target);

    descriptor file_;
    std::string target_;
    std::string temporary_;
};

} // namespace zq
