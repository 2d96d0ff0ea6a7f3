#pragma once
// C++ names as their authors wrote them, by libiberty.
//
// A name of a few hundred characters can keep libiberty busy for years, in several ways that neither the name's length
// nor the output gives away. So it works against the clock: for each name, and for all the names of one file.

#include <chrono>
#include <optional>
#include <string>

namespace zq {

class demangler {
public:
    // A longer result is cut.
    static constexpr std::size_t max_length = 1024;

    // Nothing for a name that is not mangled or takes too long.
    std::optional<std::string> demangle(const std::string& name);

private:
    static constexpr std::chrono::milliseconds longest_time_for_a_name{100};
    static constexpr std::chrono::milliseconds initial_credit{1000};
    static constexpr std::chrono::microseconds credit_per_name{100}; // many times what an honest one takes

    std::chrono::nanoseconds credit_ = initial_credit;
};

} // namespace zq
