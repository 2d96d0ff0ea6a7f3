/*
 * Checks the help viewer by opening the built-in help and info manuals from the keyboard and
 * reading the title and text on the screen. The manuals come from /usr/share/info, so the gzip and
 * sed ones must be installed there.
 */
#include "support/app/scenario.h"
#include "support/files.h"
#include "support/tools.h"

namespace zq {
namespace {

TEST(help, opens_with_f1_leads_back_and_closes_with_esc) {
    test::scenario zq;
    EXPECT_TRUE(zq.start().press(key_f1).shows("($$ZQHELP) Top "));
    // Two Tabs reach the second link of the page, and Enter follows it.
    EXPECT_TRUE(zq.press({key_tab, key_tab, key_enter}).shows("($$ZQHELP) Key bindings "));
    EXPECT_TRUE(zq.press(key_backspace).shows("($$ZQHELP) Top "));
    EXPECT_TRUE(zq.press(key_esc).lacks("$$ZQHELP"));
}

TEST(help, opens_an_info_file_or_says_that_the_topic_is_missing) {
    test::scenario zq;
    zq.dir.write("gzip.info", test::run_tool({"zcat", "/usr/share/info/gzip.info.gz"}));
    // The dialog takes a file and then a topic, each ended by Enter. An empty topic, as below,
    // opens the manual at its top.
    zq.start().menu('h', 'o').type("gzip.info\nNowhere\n");
    EXPECT_TRUE(zq.box_says("help topic '(gzip.info)Nowhere' not found"));

    zq.press(key_enter).menu('h', 'o').type("gzip.info\n\n");
    EXPECT_TRUE(zq.press({key_tab, key_enter}).shows("(gzip.info) Overview "));
}

TEST(help, opens_a_compressed_manual_named_without_its_suffixes) {
    test::scenario zq;
    zq.dir.write("gzip.info.gz", test::read_file("/usr/share/info/gzip.info.gz"));
    // Only "gzip" is typed, so the viewer has to try the suffixes itself and unpack what it finds.
    zq.start().menu('h', 'o').type("gzip\n\n");
    EXPECT_TRUE(zq.shows("(gzip.info.gz) Top "));
    EXPECT_TRUE(zq.press({key_tab, key_enter}).shows("(gzip.info.gz) Overview "));
}

TEST(help, shows_the_quotes_of_a_manual_in_utf8) {
    test::scenario zq;
    zq.start().menu('h', 'o').type("/usr/share/info/sed.info.gz\n\n");
    EXPECT_TRUE(zq.shows("GNU 'sed'"));
    // These are the first two bytes of a UTF-8 quote, 0xe2 and 0x80, as code page 437 would show
    // them.
    EXPECT_TRUE(zq.lacks("ΓÇ"));
}

} // namespace
} // namespace zq
