#pragma once
// What the scenarios of the formats have in common. The sample is always called "file".

#include "core/format.h"
#include "support/app/scenario.h"

#include <algorithm>

namespace zq::test {

inline scenario& open_sample(scenario& zq, std::string_view bytes) {
    zq.dir.write("file", bytes);
    return zq.start({"-b", "file"});
}

// A line of a header page.
inline std::string field_line(const char* label, const char* value) {
    return fmt_string("%-50s%s", label, value);
}

// Compared so, a failure names the place.
inline testing::AssertionResult file_is(const scenario& zq, const std::string& expected) {
    const std::string actual = zq.dir.read("file");
    if (actual == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt_string("differs at %x\n",
                                                     std::ranges::mismatch(actual, expected).in1 - actual.begin())
                                       << zq.screen().text();
}

} // namespace zq::test
