#include "core/log.h"

namespace zq {
namespace {

log_sink* current_sink = nullptr;

} // namespace

void set_log_sink(log_sink* sink) {
    current_sink = sink;
}

void log_line(log_level level, std::string_view text) {
    if (current_sink)
        current_sink->add_line(level, text);
}

} // namespace zq
