#pragma once
// A temporary file beside a target that takes the target's place in one step, or not at all.

#include "sys/descriptor.h"
#include "sys/save_target.h"

#include <string>

namespace zq {

// Operations that can fail answer 0 or an errno value. Without a successful commit nothing is left behind.
class file_replacement {
public:
    file_replacement() = default;
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;
    ~file_replacement();

    // Made in the target's folder, where only this user may read it until the commit. The target must outlive the
    // replacement. Whatever has taken the target's name by the commit is replaced, and never written through.
    [[nodiscard]] int begin(const save_target& target);
    const descriptor& file() const { return file_; }
    // The file gets the existing target's owner and permissions, or those of a new file, once its content is whole.
    [[nodiscard]] int commit();

private:
    const save_target* target_ = nullptr;
    descriptor file_;
    std::string temporary_; // in the target's folder
};

} // namespace zq
