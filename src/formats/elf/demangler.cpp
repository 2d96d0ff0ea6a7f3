#include "formats/elf/demangler.h"

#include "sys/cpu_limit.h"

#include <algorithm>
#include <cstring>

// Keeps libiberty from declaring a basename() that clashes with the C library's.
#define HAVE_DECL_BASENAME 1
#include <libiberty/demangle.h>

namespace zq {
namespace {

// Stays within the room that was reserved, because work against the clock must not allocate.
void append_piece(const char* piece, std::size_t length, void* destination) {
    std::string& text = *static_cast<std::string*>(destination);
    text.append(piece, std::min(length, demangler::max_length - text.size()));
}

} // namespace

std::optional<std::string> demangler::demangle(const std::string& name) {
    if (!name.starts_with("_Z") && !name.starts_with("_GLOBAL_"))
        return std::nullopt;
    credit_ += credit_per_name;
    if (credit_.count() <= 0)
        return std::nullopt;

    std::string text;
    text.reserve(max_length);
    bool understood = false;
    const auto started = sys_cpu_time();
    const bool finished = sys_run_with_cpu_limit(longest_time_for_a_name, [&] {
        understood = cplus_demangle_v3_callback(name.c_str(), DMGL_PARAMS | DMGL_ANSI, append_piece, &text) != 0;
    });
    credit_ -= sys_cpu_time() - started;
    return finished && understood ? std::optional(std::move(text)) : std::nullopt;
}

} // namespace zq
