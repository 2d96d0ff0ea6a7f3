/*
 * Checks how the command line becomes a list of actions, and how startup steps are rolled back
 * when one fails. Both tests reduce the outcome to a string, so the order of the actions or steps
 * is compared too.
 */
#include "app/startup/command_line.h"
#include "app/startup/startup_steps.h"

#include "support/tools.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

std::string describe(const std::vector<command_line_action>& actions) {
    // Indexed by the numeric value of the mode, so the order must follow that of the enum.
    constexpr const char* modes[] = {"auto", "bin", "text"};
    std::string text;
    for (const auto& [what, name, mode] : actions) {
        using enum command_line_action::kind;
        const std::string verb = what == open_file      ? modes[static_cast<int>(mode)]
                                 : what == open_project ? "project"
                                 : what == open_help    ? "help"
                                                        : "error";
        text += verb + "(" + name + ")";
    }
    return text;
}

TEST(command_line, reads_every_form) {
    // A capital letter sets the mode for all later files, a small one for the next file only:
    // after "-T -b w v", w is bin and v is text again.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"x -T y -A z -B w", "bin(x)text(y)auto(z)bin(w)"},
        {"-t x y -a z -T -b w v", "text(x)bin(y)auto(z)bin(w)text(v)"},
        {"--auto x --bin -y --text z --project p -p q", "auto(x)bin(-y)text(z)project(p)project(q)"},
        {"-Th x --help", "text(x)help()"},
        {"-ab x", "error(syntax error in options)bin(x)"},
        {"-a", "error(syntax error in options)"},
        {"--bin", "error(syntax error in options)"},
        {"-T -- -x --", "text(-x)text(--)"},
        {"- --binary -zT x", "error(unknown option: -)error(unknown option: --binary)error(unknown option: -z)text(x)"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(describe(read_command_line(test::split_words(line))), expected) << line;
}

TEST(startup_steps, a_failure_undoes_only_the_steps_before_it_in_reverse_order) {
    std::string trace;
    const auto step = [&](const char* name, bool succeeds) {
        // The comma operator logs the step before returning its result, so a failing step leaves
        // its "+" too.
        return startup_step{name, [=, &trace] { return trace += std::string("+") + name, succeeds; },
                            [=, &trace] { trace += std::string("-") + name; }};
    };
    {
        // The inner scope destroys the steps before the trace is compared. Step c failed and is
        // not undone, and d is never started.
        const started_steps steps({step("a", true), step("b", true), step("c", false), step("d", true)});
        EXPECT_EQ(steps.failed_step(), "c");
    }
    EXPECT_EQ(trace, "+a+b+c-b-a");
}

} // namespace
} // namespace zq
