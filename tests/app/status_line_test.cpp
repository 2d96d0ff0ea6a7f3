/*
 * Checks how render_status() fills a format string from status_facts, with the analysis idle and
 * running.
 */
#include "app/desktop/status_line.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(status_line, expands_its_format) {
    status_facts facts{.decoded_instructions = 42, .animation_step = 13};
    facts.local_time = {.tm_min = 5, .tm_hour = 9, .tm_mday = 3, .tm_mon = 0, .tm_year = 131};
    EXPECT_EQ(render_status("%a %L %t %d", facts), "  09:05 03.01.2031");
    EXPECT_EQ(render_status("%x%%.%", facts), "%.");
    // After 77 dashes only two characters of "09:05" fit, as the line ends at 79.
    EXPECT_EQ(render_status(std::string(77, '-') + "%t", facts), std::string(77, '-') + "09");

    facts.analysing = true;
    EXPECT_EQ(render_status("%a %L", facts), "anaLy (42)");
}

} // namespace
} // namespace zq
