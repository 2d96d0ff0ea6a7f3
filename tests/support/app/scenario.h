#pragma once
// The whole program on a terminal in memory, driven like a user would:
//
//     test::scenario zq;
//     zq.dir.write("data", "abc");
//     zq.start({"data"});
//     zq.press(key_f4).type("7a").press(key_f2);
//     EXPECT_TRUE(zq.shows("7a 62 63"));
//     EXPECT_EQ(zq.dir.read("data"), "zbc");
//
// Each step returns when the program has nothing left to do but wait for a key, in its main loop or in a dialog. It
// runs on a thread of its own but never at the same time as the test, which may therefore look at its objects.

#include "app/startup/program.h"
#include "support/files.h"
#include "support/ui/memory_terminal.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace zq::test {

class scenario {
public:
    explicit scenario(screen_size size = memory_terminal::standard_size);
    ~scenario();

    // `dir` is the current directory and holds zq.cfg. After the program has ended it can be started again.
    scenario& start(std::vector<std::string> arguments = {});

    scenario& press(key_code key, int times = 1);
    scenario& press(std::initializer_list<key_code> keys);
    scenario& type(std::string_view text); // '\n' is Enter
    // Opens the menu and chooses the entry, each by its hot letter: menu('f', 'a') is File, Save As.
    scenario& menu(char menu_letter, char entry_letter);
    // Chooses the first view in the "select mode" dialog whose row holds that text.
    scenario& select_mode(std::string_view name);
    // Has the program call `action`, which may open dialogs, in place of its next key.
    scenario& perform(const std::function<void()>& action);

    // From now on, steps return as soon as the program looks for another key, even in the middle of background work
    // or of a progress window. `settle` lets that work finish and ends this.
    scenario& without_waiting();
    scenario& settle();
    // Lets the program run until the condition holds; throws when that takes too long.
    scenario& wait_until(const std::function<bool()>& condition);
    scenario& wait_for(std::string_view text);

    // Presses F10 and answers `result`.
    const program_result& quit();
    bool running() const { return running_; }
    // Throws while the program is running.
    const program_result& result() const;

    // A failure prints the screen or the log. Texts are UTF-8 and match within one row.
    testing::AssertionResult shows(std::string_view text) const;
    testing::AssertionResult lacks(std::string_view text) const;
    testing::AssertionResult logged(std::string_view text) const;
    // The same for a text that a box may have broken into lines anywhere.
    testing::AssertionResult box_says(std::string_view text) const;

    const memory_terminal& screen() const { return terminal_; }
    // The first cell of a text that is on the screen.
    screen_cell cell_at(std::string_view text) const;

    scratch_dir dir;

private:
    class pausing_terminal : public memory_terminal {
    public:
        pausing_terminal(screen_size size, scenario& owner) : memory_terminal(size), owner_(owner) {}
        bool key_waiting() override;
        void yield() override;

    private:
        scenario& owner_;
        bool waited_once_ = false;
    };

    enum class turn { test, program };

    void take_turns(turn other);
    void pause_program();
    scenario& run();

    pausing_terminal terminal_;
    std::string previous_directory_;
    std::thread program_;
    std::mutex mutex_;
    std::condition_variable turn_changed_;
    turn turn_ = turn::test;
    bool running_ = false;
    bool waiting_for_work_ = true;
    bool abandoned_ = false;
    program_result result_;
};

} // namespace zq::test
