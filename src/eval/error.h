#pragma once
// Why, and where in its text, an evaluation failed.

#include "core/exception.h"

#include <optional>
#include <string>
#include <string_view>

namespace zq {

class eval_error : public zq_exception {
public:
    static constexpr std::size_t max_length = 127;

    // The message is taken as it is, not as a format.
    explicit eval_error(std::string_view message = "?") : message_(message.substr(0, max_length)) {}

    const char* text() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }
    // Counted from 0. For an error inside eval(), it counts in the text given to that.
    int position() const { return position_.value_or(0); }

    // The evaluator adds these as the error passes through it. The first position given stays.
    void locate(int position) { position_ = position_.value_or(position); }
    void blame(std::string_view function) { message_ = fmt_cut(max_length, "%s(): %s", function, message_); }

private:
    std::string message_;
    std::optional<int> position_;
};

} // namespace zq
