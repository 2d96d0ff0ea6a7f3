#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

} // namespace
} // namespace zq
