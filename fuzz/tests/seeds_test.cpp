#include "harness/target.h"

#include <gtest/gtest.h>

namespace zq::fuzz {
namespace {

std::vector<std::string> target_names() {
    std::vector<std::string> names;
    for (const target& each : all_targets())
        names.push_back(each.name);
    return names;
}

using seeds = testing::TestWithParam<std::string>;

// A finding ends the process.
TEST_P(seeds, run_without_a_finding) {
    const target& tried = *find_target(GetParam());
    if (tried.prepare)
        tried.prepare();
    const input_list inputs = tried.seeds();
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
        tried.run(input);
}

INSTANTIATE_TEST_SUITE_P(target, seeds, testing::ValuesIn(target_names()));

} // namespace
} // namespace zq::fuzz
