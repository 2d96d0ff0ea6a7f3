#pragma once
// Failures that both stay in the log and stop the user with a box.

#include "core/log.h"
#include "ui/message_box.h"

namespace zq {

template <class... Args> void report_error(const char* format, const Args&... args) {
    log_message(log_level::error, format, args...);
    error_box(format, args...);
}

} // namespace zq
