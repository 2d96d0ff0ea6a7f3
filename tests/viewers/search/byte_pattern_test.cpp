#include "viewers/search/byte_pattern.h"

#include "core/strings.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace zq {
namespace {

std::optional<std::size_t> first_match(std::string_view pattern, std::string_view data, bool ignore_case) {
    return byte_pattern(bytes_of(pattern), ignore_case).find_in(bytes_of(data));
}

std::optional<std::size_t> found_by_plain_search(std::string_view pattern, std::string_view data, bool ignore_case) {
    const std::string folded_data = ignore_case ? to_lower(data) : std::string(data);
    const std::size_t found = folded_data.find(ignore_case ? to_lower(pattern) : std::string(pattern));
    return found == std::string::npos ? std::nullopt : std::optional(found);
}

// Data that repeats a short stretch, and patterns that fit it for a long way before they differ, are what makes a
// search that compares each candidate from its start take time in the square of the pattern's length.
TEST(byte_pattern, finds_what_a_plain_search_finds_in_data_that_repeats_itself) {
    // Letters in both cases, and bytes that differ from letters only in the bit of their case.
    constexpr std::string_view alphabet = "aAbB@`";
    std::mt19937 random(1);
    for (int round = 0; round != 3000; ++round) {
        const std::string_view letters = alphabet.substr(0, 1 + random() % alphabet.size());
        const auto pick = [&](std::size_t count) {
            std::string text(count, '\0');
            std::ranges::generate(text, [&] { return letters[random() % letters.size()]; });
            return text;
        };
        const std::string period = pick(1 + random() % 6);
        std::string data;
        for (const std::size_t size = 1 + random() % 3000; data.size() < size;)
            data += period;
        // Mostly a stretch of the data with one byte changed, anywhere but most often near its end.
        const std::size_t start = random() % data.size();
        std::string pattern = data.substr(start, 1 + random() % 300);
        const std::size_t changed = round % 3 == 0 ? random() % pattern.size() : pattern.size() - 1 - random() % 2;
        if (round % 5 != 0 && changed < pattern.size())
            pattern[changed] = pick(1)[0];
        if (round % 4 == 0) // a match after the repeated stretch, or a near miss
            data += pattern.substr(0, pattern.size() - random() % 2) + pick(random() % 40);
        const bool ignore_case = round % 2 != 0;
        ASSERT_EQ(first_match(pattern, data, ignore_case), found_by_plain_search(pattern, data, ignore_case))
            << "round " << round << ", pattern " << pattern << " in " << data.size() << " bytes of " << period;
    }
}

TEST(byte_pattern, the_worst_shapes_of_data_give_the_first_match) {
    const std::string zeros_and_c = [] {
        std::string data;
        while (data.size() < 0x40000)
            data += std::string(61, '0') + "c";
        return data;
    }();
    const std::string near_miss = std::string(60, '0') + "xc";
    const std::string long_near_miss = std::string(200, '0') + "xc";
    const std::string ab = [] {
        std::string data;
        while (data.size() < 0x40000)
            data += "ab";
        return data;
    }();
    std::string ab_with_a_flaw;
    for (int i = 0; i != 100; ++i)
        ab_with_a_flaw += "ab";
    ab_with_a_flaw += "ba" + ab_with_a_flaw;

    struct shape {
        std::string pattern;
        std::string data;
        bool ignore_case;
        std::optional<std::size_t> found;
    };
    const shape shapes[] = {
        {near_miss, zeros_and_c, false, std::nullopt},
        {near_miss, zeros_and_c + near_miss, false, zeros_and_c.size()},
        {"0000XC", zeros_and_c + "0000xC", true, zeros_and_c.size()},
        {"0000XC", zeros_and_c + "0000xC", false, std::nullopt},
        {long_near_miss, zeros_and_c + long_near_miss, false, zeros_and_c.size()},
        {std::string(300, 'z'), std::string(0x40000, 'z'), false, 0},
        {std::string(300, 'Z'), std::string(0x400, 'z'), true, 0},
        {std::string(300, 'z') + "y", std::string(0x40000, 'z') + "y", false, 0x40000 - 300},
        {std::string(300, 'z') + "y", std::string(0x40000, 'z') + "Y", false, std::nullopt},
        {ab_with_a_flaw, ab, false, std::nullopt},
        {ab_with_a_flaw, ab + ab_with_a_flaw, true, ab.size()},
        {"abc", "ab", false, std::nullopt},
    };
    for (const shape& each : shapes) {
        EXPECT_EQ(first_match(each.pattern, each.data, each.ignore_case), each.found)
            << each.pattern.size() << " bytes in " << each.data.size();
    }
}

// One of the searches that the fixture script prints, with what bytes.find answers.
struct model_search {
    std::string data;
    std::string pattern;
    bool ignore_case = false;
    std::optional<std::size_t> found;
};

model_search parse_model_search(const std::string& line) {
    std::istringstream fields(line);
    std::string unit_hex, suffix_hex;
    std::size_t length = 0, start = 0, size = 0;
    long changed_at = 0, kept = 0, found = 0;
    int changed_to = 0, ignore_case = 0;
    fields >> unit_hex >> length >> start >> size >> changed_at >> changed_to >> kept >> suffix_hex >> ignore_case >>
        found;
    const std::string unit(text_of(test::from_hex(unit_hex)));
    std::string repeated;
    while (repeated.size() < std::max(length, start + size))
        repeated += unit;
    model_search search;
    search.pattern = repeated.substr(start, size);
    if (changed_at >= 0)
        search.pattern[static_cast<std::size_t>(changed_at)] = static_cast<char>(changed_to);
    search.data = repeated.substr(0, length);
    if (kept >= 0)
        search.data += search.pattern.substr(0, static_cast<std::size_t>(kept));
    if (suffix_hex != "-")
        search.data += text_of(test::from_hex(suffix_hex));
    search.ignore_case = ignore_case != 0;
    search.found = found < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(found));
    return search;
}

// Searches as a search of a file does, a block at a time with one pattern, each block reaching as far beyond its last
// position as a match can.
std::optional<std::size_t> first_match_by_blocks(const model_search& search, std::mt19937& random) {
    byte_pattern pattern(bytes_of(search.pattern), search.ignore_case);
    const std::string_view data = search.data;
    for (std::size_t offset = 0; offset < data.size();) {
        const std::size_t positions = 1 + random() % 5000;
        const std::string_view block = data.substr(offset, positions + search.pattern.size() - 1);
        if (const auto found = pattern.find_in(bytes_of(block)))
            return offset + *found;
        offset += positions;
    }
    return std::nullopt;
}

// A million searches in all, in data that repeats a short stretch and random data of few values, for patterns
// cut from the data with one byte changed, which are what used to take the search off its pace.
class byte_pattern_against_python : public testing::TestWithParam<int> {};

TEST_P(byte_pattern_against_python, finds_what_bytes_find_finds) {
    constexpr int searches = 250'000;
    const std::string cases = test::run_tool({"python3", test::source_path("tests/fixtures/search_cases.py"),
                                              std::to_string(GetParam()), std::to_string(searches)});
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::istringstream lines(cases);
    int compared = 0;
    for (std::string line; std::getline(lines, line); ++compared) {
        const model_search search = parse_model_search(line);
        ASSERT_EQ(byte_pattern(bytes_of(search.pattern), search.ignore_case).find_in(bytes_of(search.data)),
                  search.found)
            << line;
        if (compared % 8 == 0)
            ASSERT_EQ(first_match_by_blocks(search, random), search.found) << line;
    }
    EXPECT_EQ(compared, searches);
}

INSTANTIATE_TEST_SUITE_P(seeds, byte_pattern_against_python, testing::Values(1, 2, 3, 4));

} // namespace
} // namespace zq
