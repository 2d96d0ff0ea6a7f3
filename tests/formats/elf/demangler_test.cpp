/*
 * Compares the demangler with c++filt on the names in the installed C++ library, then feeds it
 * names built to cost far more time, depth or output than their length suggests. The same object
 * must go on working after such a name, until too many of them make it give up.
 */
#include "formats/elf/demangler.h"
#include "support/files.h"
#include "support/tools.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

std::string repeat(std::string_view text, int times) {
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

// Each type is a pair of the one before, so the last has 2^33 parts.
std::string doubling_types() {
    std::string types = "1pIiiE";
    // Each step refers back to the type before it twice, so the name grows by 10 characters while
    // the written type doubles.
    for (const char previous : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVW"))
        types += std::string("S_IS") + previous + "_S" + previous + "_E";
    return types;
}

TEST(demangler, agrees_with_cxxfilt_on_the_standard_library) {
    const std::string library = test::split_lines(test::run_tool({"g++", "-print-file-name=libstdc++.so"})).at(0);
    const std::vector<std::string> names =
        test::split_lines(test::run_tool({"nm", "-Dj", "--without-symbol-versions", library}));
    std::vector<std::string> command{"c++filt", "--no-verbose"};
    command.insert(command.end(), names.begin(), names.end());
    const std::vector<std::string> expected = test::split_lines(test::run_tool(command));

    // Keeps the test from passing on an empty or very short list.
    ASSERT_GT(names.size(), 5000u);
    demangler ours;
    // c++filt repeats a name it cannot read, hence value_or. Its output is cut to the length at
    // which the demangler stops.
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(ours.demangle(names[i]).value_or(names[i]), expected.at(i).substr(0, demangler::max_length));
}

TEST(demangler, gives_up_on_hostile_names_and_goes_on_with_the_next) {
    const std::pair<const char*, std::string> cases[] = {
        {"deep nesting", "_Z1f" + repeat("P", 100'000) + "i"},
        {"endless output", "_Z1f" + doubling_types()},
        {"endless search without output", "_Z1fDpFv" + doubling_types() + "E"},
        {"endless backtracking", "_ZN1acv" + repeat("T_I", 60) + "i" + repeat("E", 61) + "v"},
    };
    demangler ours;
    for (const auto& [what, name] : cases) {
        EXPECT_EQ(ours.demangle(name), std::nullopt) << what;
        // A plain name right after the failure shows that nothing is left over from it.
        EXPECT_EQ(ours.demangle("_Z1fi"), "f(int)") << what;
    }
}

TEST(demangler, stops_trying_when_a_file_is_full_of_hostile_names) {
    const std::string hostile = "_Z1f" + doubling_types();
    demangler ours;
    int tried = 0;
    do
        ours.demangle(hostile);
    while (++tried < 100 && ours.demangle("_Z1fi"));
    EXPECT_LT(tried, 100);
}

} // namespace
} // namespace zq
