#pragma once
// Failures that a user can meet. They are thrown by value and shown by whoever started the operation.

#include "core/format.h"

#include <exception>
#include <string>

namespace zq {

class zq_exception : public std::exception {
public:
    virtual const char* text() const noexcept { return ""; }
    const char* what() const noexcept final { return text(); }
};

class zq_msg_exception : public zq_exception {
public:
    static constexpr std::size_t max_length = 255;

    template <class... Args>
    explicit zq_msg_exception(const char* format, const Args&... args)
        : message_(fmt_cut(max_length, format, args...)) {}

    const char* text() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace zq
