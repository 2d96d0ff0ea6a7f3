// Every way of saving, with each write, resize, sync, close and rename failing in turn.

#include "support/app/scenario.h"
#include "support/disk_faults.h"
#include "support/paths.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using namespace std::literals;

using steps = void (*)(scenario&);

// One row of the table below. prepare runs on a working disk, save runs with one disk call set to
// fail, and try_again runs once the fault is lifted. target names the file whose old content has
// to come through a failed save unchanged.
struct way_of_saving {
    const char* name;
    const char* target;
    steps prepare; // leaves the target with old content and the new content one step away
    steps save;
    steps try_again; // from the box that told of the failure; null where the program has ended by then
    // Looked for in the target after a save that worked, so it must not occur in what prepare
    // leaves there. It is a view because ".\0" holds a NUL, at which a plain C string would end,
    // leaving a "." that the old data is full of.
    std::string_view saved_text;
};

// PrintToStringParamName takes the test's name from this output, so each name has to be unique and
// made of letters, digits and underscores.
void PrintTo(const way_of_saving& way, std::ostream* out) {
    *out << way.name;
}

// Typing replaces bytes here instead of inserting them: "new" takes the place of the first three
// dots, so the saved file holds "new.".
void edit_binary(scenario& zq) {
    constexpr std::size_t three_pages = 20'000;
    zq.dir.write("data", std::string(three_pages, '.'));
    zq.start({"data"}).press({key_f4, key_tab}).type("new").press(key_ctrl_pgdn).type("!");
}

void edit_text(scenario& zq) {
    zq.dir.write("text", "old text\n");
    zq.start({"-t", "text"}).type("new ");
}

void analyse_example(scenario& zq) {
    zq.dir.write("program", read_file(build_path("examples/primes")));
    zq.start({"program"}).select_mode("elf/image");
}

// Stops at the question whether to overwrite.
void choose_other_file(scenario& zq, char menu, char entry) {
    zq.dir.write("other", "old content");
    zq.menu(menu, entry).type("other\n");
}

void press_f2(scenario& zq) {
    zq.press(key_f2);
}

void press_enter(scenario& zq) {
    zq.press(key_enter);
}

void answer_yes(scenario& zq) {
    zq.press('y');
}

void save_state(scenario& zq) {
    zq.menu('a', 'c').press('s');
}

void close_project(scenario& zq) {
    zq.menu('f', 'r');
}

// Enter closes the box with the error. F2 can only save again if the failure has left the edits in
// the window.
void press_f2_again(scenario& zq) {
    zq.press({key_enter, key_f2});
}

void save_as_again(scenario& zq) {
    zq.press(key_enter).menu('f', 'a').type("other\ny");
}

// The first Enter closes the error box, the second accepts the dialog, which must still be open
// with the name in it.
void accept_dialog_again(scenario& zq) {
    zq.press(key_enter, 2);
}

const way_of_saving ways[] = {
    {"binary", "data", edit_binary, press_f2, press_f2_again, "new."},
    {"binary_extended", "data",
     [](scenario& zq) {
         edit_binary(zq);
         zq.press(key_f8).type("30000\ny");
     },
     press_f2, press_f2_again, ".\0"sv},
    {"binary_truncated", "data",
     [](scenario& zq) {
         edit_binary(zq);
         zq.press(key_f8).type("10\ny");
     },
     press_f2, press_f2_again, "new."},
    {"text", "text", edit_text, press_f2, press_f2_again, "new old text\n"},
    {"binary_save_as", "other",
     [](scenario& zq) {
         edit_binary(zq);
         choose_other_file(zq, 'f', 'a');
     },
     answer_yes, save_as_again, "new."},
    {"text_save_as", "other",
     [](scenario& zq) {
         edit_text(zq);
         choose_other_file(zq, 'f', 'a');
     },
     answer_yes, save_as_again, "new old text\n"},
    {"paste_into_file", "other",
     [](scenario& zq) {
         edit_text(zq);
         zq.press({key_shift_home, key_ctrl_ins});
         choose_other_file(zq, 'e', 'i');
     },
     answer_yes, [](scenario& zq) { zq.press(key_enter).menu('e', 'i').type("other\ny"); }, "new "},
    {"configuration", "zq.cfg",
     [](scenario& zq) {
         // This first run leaves a zq.cfg behind, so that there is old content to compare with.
         // The expression typed in the second run is written on quitting.
         zq.start().quit();
         zq.start().menu('e', 'e').type("1234\n").press(key_esc);
     },
     [](scenario& zq) { zq.press(key_f10); }, nullptr, "1234"},
    {"state", "program.zqcfg",
     [](scenario& zq) {
         analyse_example(zq);
         // Run before the fault is armed, this makes the old state file. The name typed next is
         // missing from it, so finding QZJXK later proves a second save.
         save_state(zq);
         zq.press('n').type("QZJXK\n");
     },
     save_state,
     [](scenario& zq) {
         zq.press({key_enter, key_f10});
     },
     "QZJXK"},
    {"project", "work.zqprj",
     [](scenario& zq) {
         zq.start({"-p", "work"}).press('y').quit();
         zq.dir.write("QZJXK", "");
         zq.start({"-p", "work"}).press(key_ins).type("QZJXK\n");
     },
     close_project,
     [](scenario& zq) {
         zq.press({key_enter, 'n', key_f10});
     },
     "QZJXK"},
    {"listing", "other",
     [](scenario& zq) {
         analyse_example(zq);
         zq.dir.write("other", "old content");
         zq.press(key_ctrl_o).type("other");
     },
     press_enter, accept_dialog_again, "entrypoint:"},
    {"symbol_file", "other",
     [](scenario& zq) {
         analyse_example(zq);
         zq.dir.write("other", "old content");
         zq.menu('a', 'c').press('e').type("other");
     },
     press_enter, accept_dialog_again, "entrypoint"},
};

// Answers whether the save got as far as that call.
bool save_with_fault(const way_of_saving& way, std::size_t call) {
    SCOPED_TRACE("failing call " + std::to_string(call));
    scenario zq;
    way.prepare(zq);
    const std::string old_content = zq.dir.read(way.target);
    const std::vector<std::string> old_names = zq.dir.names();

    bool failed = false;
    {
        // The fault lasts until the end of this block, so happened() is asked inside it, and the
        // checks and the retry below meet a working disk.
        const disk_fault fault(call);
        way.save(zq);
        failed = fault.happened();
    }
    if (failed) {
        // Compared as a bool, so that a mismatch does not print thousands of bytes.
        EXPECT_TRUE(zq.dir.read(way.target) == old_content) << "the old file is not whole";
        EXPECT_EQ(zq.dir.names(), old_names);
        // The program has ended with the failure, so there is nothing to retry; its exit code and
        // output have to tell of it.
        if (!way.try_again) {
            EXPECT_EQ(zq.result().exit_code, 1);
            EXPECT_THAT(zq.result().output, testing::HasSubstr("error"));
            return true;
        }
        EXPECT_TRUE(zq.box_says("No space left on device"));
        way.try_again(zq);
    }
    EXPECT_NE(zq.dir.read(way.target).find(way.saved_text), std::string::npos);
    return failed;
}

struct failing_disk : testing::TestWithParam<way_of_saving> {};
INSTANTIATE_TEST_SUITE_P(saving, failing_disk, testing::ValuesIn(ways), testing::PrintToStringParamName());

TEST_P(failing_disk, is_told_spares_the_old_file_and_drops_nothing) {
    // Each round starts afresh and fails one call later. A save of four calls fails with 0 to 3;
    // with 4 the fault is never reached, the save succeeds and the loop ends with call equal to 4.
    std::size_t call = 0;
    while (save_with_fault(GetParam(), call) && !HasFailure())
        ++call;
    EXPECT_GE(call, 2U) << "a save is at least a write and a sync";
}

} // namespace
} // namespace zq::test
