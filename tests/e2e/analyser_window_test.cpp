/*
 * Drives the analyser through key presses on a small Windows program and reads the results off the
 * screen or from files on disk. The fixture builds the program anew for each test and opens it, so
 * tests can patch, save and export it freely. Most steps jump to an address with go_to, press the
 * keys of a command and then look for text with shows, lacks, cursor_at or box_says. Keys act on
 * whatever window the previous ones left open, so their order matters, and message boxes have to
 * be closed before going on.
 */
#include "app/application.h"
#include "core/settings/registry.h"
#include "support/app/scenario.h"
#include "support/paths.h"
#include "support/tools.h"
#include "ui/commands.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct analyser_window : testing::Test {
    // Assembles and links the fixture with outside tools. The -s strips the symbols, so names such
    // as sub_40100c must come from the analyser.
    analyser_window() {
        run_tool({"nasm", "-f", "win32", "-o", "a.o", source_path("tests/fixtures/greeter.asm")}, zq.dir.path());
        run_tool({"i686-w64-mingw32-ld", "-s", "-e", "_start", "-o", "a.out", "a.o"}, zq.dir.path());
        open();
    }

    // Also called again after quit, to see what a new session finds.
    void open() { zq.start({"a.out"}).select_mode("pe/image"); }
    scenario& go_to(std::string_view place) { return zq.press(key_f5).type(place).press(key_enter); }
    // The space before and the "/@" after make sure that the whole address is matched, not part of
    // a longer number.
    testing::AssertionResult cursor_at(std::string_view address) { return zq.shows(" " + std::string(address) + "/@"); }

    scenario zq{{100, 40}};
};

TEST_F(analyser_window, follows_calls_and_pointers_and_comes_back) {
    EXPECT_TRUE(zq.logged("analyser finished after 8 ops."));
    EXPECT_TRUE(zq.shows("<.text> @00000400  call 40100ch"));
    go_to("401011h");
    EXPECT_TRUE(zq.shows("sub_40100c+5"));
    zq.press(key_right).press(key_enter);
    EXPECT_TRUE(cursor_at("401017"));
    // Backspace returns to the call at 401011, and Ctrl+F goes from there to the start of the
    // function around it.
    zq.press(key_backspace).press(key_ctrl_f);
    EXPECT_TRUE(cursor_at("40100c"));

    go_to("402000h").press('f');
    EXPECT_TRUE(cursor_at("40101d"));
    // The cursor now stands on code, whose first bytes a1 11 20 40, read as a little-endian
    // address, give 402011a1.
    zq.press('f');
    EXPECT_TRUE(zq.box_says("Follow: address 402011a1 is invalid!"));
}

TEST_F(analyser_window, goes_to_labels_and_offsets) {
    // The order matters: "$" is the address the cursor is at, so "$+6" gives 40100b only right
    // after the jump to 401005. "@" takes a file offset, here decimal: 1029 is 405h, five bytes
    // into the code that starts at 400h.
    const std::pair<const char*, const char*> places[] = {
        {"entrypoint+5", "401005"},  {"$+6", "40100b"},   {"addressOf(\"sub_401017\")", "401017"},
        {"fileofs(400h)", "401000"}, {"@1029", "401005"},
    };
    for (const auto& [text, address] : places) {
        go_to(text);
        EXPECT_TRUE(cursor_at(address)) << text;
    }
    // A number too wide for the image's addresses is refused whole, not taken by its low 32 bits.
    const std::pair<const char*, const char*> refused[] = {
        {"5", "address 00000005 is invalid"},
        {"addr(\"402004\")", "invalid address '402004'"},
        {"0ffffffffh", "address ffffffff is invalid"},
        {"100401000h", "address 100401000 is invalid"},
        {"0ffffffffh+401001h", "address 100401000 is invalid"},
        {"-1", "address ffffffffffffffff is invalid"},
        {"fileofs(100000400h)", "no corresponding address for '0100000400h'"},
        {"@4294968320", "invalid offset: 100000400"},
    };
    for (const auto& [text, message] : refused) {
        go_to(text);
        EXPECT_TRUE(zq.box_says(message)) << text;
        // One Esc closes the message and one the prompt beneath it.
        zq.press(key_esc, 2);
    }
}

TEST_F(analyser_window, naming_refuses_bad_and_taken_names) {
    go_to("40100ch").press('n').type("entrypoint\n");
    EXPECT_TRUE(zq.box_says("Label 'entrypoint' already exists at address 00401000!"));
    zq.press(key_enter).type("1 greet\n");
    EXPECT_TRUE(zq.box_says("'1 greet' is an invalid label name."));
    // Accepts the corrected name, in which the leading digit and the space have each become an
    // underscore.
    zq.press('y').press(key_enter);
    EXPECT_TRUE(zq.shows("__greet:"));

    // Seven backspaces empty the name "__greet", and confirming an empty name removes the label.
    zq.press('n').press(key_backspace, 7).press(key_enter).press('y');
    EXPECT_TRUE(zq.lacks("__greet"));
    // An address inside a larger item can't have a label of its own.
    go_to("402006h").press('n');
    EXPECT_TRUE(zq.box_says("Address 00402006 belongs to 00402004"));
}

TEST_F(analyser_window, a_name_given_in_the_top_row_comes_into_view) {
    go_to("402000h");
    go_to("401011h").press(key_up).press('n').type("greet\n");
    EXPECT_TRUE(zq.shows("greet:"));
}

TEST_F(analyser_window, finds_adds_and_deletes_cross_references) {
    go_to("402011h").press('x').press('y');
    EXPECT_TRUE(zq.shows("0040101d │ offset"));
    // The instruction at 401022 holds 1402011h, which only resembles the address and mustn't count
    // as a reference to it.
    EXPECT_TRUE(zq.lacks("00401022"));

    zq.press(key_alt_a).type("entrypoint\n");
    EXPECT_TRUE(zq.shows("entrypoint+0"));
    // Deletes the reference just added, so that Enter follows the one that was there before.
    zq.press(key_alt_d).press(key_enter);
    EXPECT_TRUE(cursor_at("40101d"));
}

TEST_F(analyser_window, the_call_chain_copes_with_recursion_and_callers_outside_any_function) {
    // Adds a reference from 402000h, which lies in data, so the chain has a caller without a
    // function to name.
    go_to("401017h").press('x').press(key_alt_a).type("402000h\n").press(key_esc).press(key_ctrl_t);
    EXPECT_TRUE(zq.shows("function sub_401017 is referenced by .."));
    EXPECT_TRUE(zq.shows("unknown (0x402000)"));
    // Expands the whole chain, which has to come to an end even where functions call themselves.
    zq.press('*');
    EXPECT_TRUE(zq.shows("entrypoint+0 (0x401000)"));
    zq.press(key_down).press(key_alt_k);
    EXPECT_TRUE(cursor_at("401011"));
}

TEST_F(analyser_window, lists_symbols_and_statistics) {
    // The beginning of a name is enough to pick sub_401017 from the list.
    zq.press(key_f8).type("sub_40101\n");
    EXPECT_TRUE(cursor_at("401017"));
    zq.menu('a', 'c').press('i');
    EXPECT_TRUE(zq.shows("Type: PE/Analyser"));
}

TEST_F(analyser_window, assembles_with_a_label_as_operand) {
    go_to("401000h").press(key_ctrl_a).type("call sub_401017\n").press(key_enter);
    // The operand of a call counts from the next instruction: 401017h - 401005h = 12h.
    EXPECT_TRUE(zq.shows("e812000000"));
    zq.press(key_f2);
    EXPECT_THAT(run_tool({"objdump", "-d", zq.dir.path("a.out")}), HasSubstr("401000:\te8 12 00 00 00"));
}

TEST_F(analyser_window, searches_bytes_only_where_they_have_an_address) {
    go_to("401000h").press(key_f7).type("reads\n");
    // "Nobody reads this" starts at 402011, and "reads" seven bytes later. "DOS mode" is in the
    // file too, but in the header's stub, which has no address here.
    EXPECT_TRUE(cursor_at("402018"));
    zq.press(key_f7).type("DOS mode\n");
    EXPECT_TRUE(zq.box_says("not found"));
}

TEST_F(analyser_window, replaces_all_bytes_only_where_they_have_an_address) {
    // Works out the expected file by changing only the two texts, with two 'o's each. Any 'o'
    // elsewhere, as in the header, has to stay, and the final comparison covers the whole file.
    std::string expected = zq.dir.read("a.out");
    for (const std::string_view text : {"Hello, world", "Nobody reads this"}) {
        const std::size_t at = expected.find(text);
        std::replace(expected.begin() + at, expected.begin() + at + text.size(), 'o', '0');
    }
    zq.perform([] { send_msg(the_app(), cmd_replace); });
    zq.press({key_alt_m, key_up, key_pgup, key_enter}).type("o").press({key_alt_r, key_tab}).type("0\na");
    EXPECT_TRUE(zq.box_says("4 replacement(s) made"));
    zq.press({key_enter, key_f2});
    EXPECT_EQ(zq.dir.read("a.out"), expected);
}

TEST_F(analyser_window, exports_ranges_but_never_over_the_analysed_file) {
    const std::string program = zq.dir.read("a.out");
    zq.press(key_ctrl_o).press(key_enter);
    EXPECT_THAT(zq.dir.read("a.out.out"), AllOf(HasSubstr("401011 !"), Not(HasSubstr("401016 !"))));

    // The range starts inside the five-byte call at 401000, and "#3" ends it after three lines.
    zq.press(key_ctrl_o).type("lines").press(key_alt_s).type("401001h").press(key_alt_e).type("#3\n");
    constexpr std::size_t header_lines = 3;
    EXPECT_EQ(split_lines(zq.dir.read("lines")).size(), header_lines + 3);
    EXPECT_THAT(zq.dir.read("lines"), HasSubstr("\n\n  401001 "));

    // The low 32 bits would be the valid address 401001, but the number is refused whole, before a
    // file is created.
    zq.press(key_ctrl_o).type("wide").press(key_alt_s).type("100401001h").press(key_alt_e).type("#3\n");
    EXPECT_TRUE(zq.box_says("address 100401001 is invalid"));
    zq.press(key_enter).press(key_esc);
    EXPECT_FALSE(std::filesystem::exists(zq.dir.path("wide")));

    // Exporting over the program would destroy what is being analysed, so it is refused and the
    // bytes stay the same.
    zq.press(key_ctrl_o).type("a.out\n");
    EXPECT_TRUE(zq.box_says("is the file being analysed"));
    EXPECT_EQ(zq.dir.read("a.out"), program);

    zq.press(key_esc, 2).menu('a', 'c').press('e').press(key_enter);
    EXPECT_THAT(zq.dir.read("a.exp"), HasSubstr("entrypoint"));
}

struct analyser_window_restart : analyser_window, testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(formats, analyser_window_restart, testing::Values(0, 1, 2));

TEST_P(analyser_window_restart, keeps_all_that_the_user_did) {
    // Set before quitting, because that is when the analysis is saved in the chosen format.
    registry->lookup_key("config/misc/config format")->data_as<zq_registry_data_dword>()->value = GetParam();
    go_to("40101dh").press('c').press('n').type("found\n").press('#').type("; first\n; second").press(key_alt_k);
    go_to("402011h").press(key_del).press('y');
    // Makes a string start at 402018, in the middle of the one just deleted at 402011, so that
    // only "reads this" is left of it.
    go_to("402018h").press('s');
    zq.quit();
    // The tenth character of the saved file is the format's number.
    EXPECT_EQ(zq.dir.read("a.out.zqcfg").substr(0, 10), "ZQCF00030" + std::to_string(GetParam()));

    open();
    // Jumping by name works only if the label was loaded again.
    go_to("found");
    for (const char* text : {"; second", "found:", "401022 !   mov     eax, 1402011h"})
        EXPECT_TRUE(zq.shows(text));
    go_to("402000h");
    EXPECT_TRUE(zq.lacks("Nobody"));
    EXPECT_TRUE(zq.shows("\"reads this"));
}

} // namespace
} // namespace zq::test
