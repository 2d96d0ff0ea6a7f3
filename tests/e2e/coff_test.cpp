/*
 * Runs the whole program on COFF samples and checks its screen, its log and the file it saves. A
 * test opens its bytes through open_sample in a scenario, picks a page with select_mode or the F6
 * list, and sends keys. Variants of a sample come from patched, which takes an offset and hex
 * digits in file order. For the DJGPP program the expected section values come from objdump, so
 * that tool has to be installed.
 */
#include "core/format.h"
#include "support/formats/coff_samples.h"
#include "support/formats/format_scenario.h"
#include "support/formats/patched.h"
#include "support/tools.h"

namespace zq::test {
namespace {

constexpr screen_size large_screen{120, 60};
// 2048 is 0x800, where the log reports the COFF header. The field offsets below count from that
// header, so in the program with a stub this size has to be added to them.
constexpr std::size_t stub_size = 2048;
constexpr std::size_t optional_size_field = 16;
constexpr std::size_t magic_field = 20;
// The optional header starts at 20, right behind the file header, and the entry point lies 16
// bytes into it.
constexpr std::size_t entry_field = 36;

TEST(coff, a_djgpp_program_has_both_groups_and_is_analysed_from_its_entry_point) {
    scenario zq(large_screen);
    open_sample(zq, djgpp_program());
    EXPECT_TRUE(zq.logged("COFF: found header at 00000800"));
    EXPECT_TRUE(zq.press(key_f6).shows("mz - dos exe"));
    EXPECT_TRUE(zq.shows("coff - unix common obj file"));

    // objdump -h: index, name, size, address, load address, file offset behind the stub
    const std::string sections = run_tool({"i586-pc-msdosdjgpp-objdump", "-h", zq.dir.path("file")});
    const std::vector<std::string> text = split_words(sections.substr(sections.find("0 .text")));
    // objdump counts from the COFF header, so a column of 00000400 would mean 0xc00 in the whole
    // file.
    const std::size_t offset = stub_size + std::stoul(text.at(5), nullptr, 16);
    zq.press(key_esc).select_mode("coff/image");
    EXPECT_TRUE(zq.shows(";  program entry point"));
    EXPECT_TRUE(zq.shows("push    strz_hello_from_COFF"));
    EXPECT_TRUE(zq.shows("call    sub_"));
    zq.press(key_ctrl_pgup);
    EXPECT_TRUE(zq.shows(";  virtual address  " + text.at(3)));
    EXPECT_TRUE(zq.shows(fmt_string(";  file offset      %08x  file size      %s", offset, text.at(2))));
}

TEST(coff, the_cursor_stays_on_the_entry_point_when_the_analysis_adds_lines_above_it) {
    const std::string program = djgpp_program();
    for (int height = 18; height <= 24; ++height) {
        scenario zq(screen_size{80, height});
        // The name prompt quotes the address under the cursor, and so tells whether the cursor
        // still is on the entry point.
        open_sample(zq, program).select_mode("coff/image").type("n");
        EXPECT_TRUE(zq.shows("name for address 000010b7")) << height;
    }
}

TEST(coff, an_alpha_image_is_analysed) {
    scenario zq(large_screen);
    open_sample(zq, alpha_coff_image()).select_mode("coff/image");
    for (const char* text : {";  library entry point", "sub_2008:", "addq", ";  end of section <.text>"})
        EXPECT_TRUE(zq.shows(text));
}

TEST(coff, the_headers_decide_which_pages_there_are) {
    const std::string image = alpha_coff_image();
    // The two flags tell whether the header page and the image page are offered. Twenty bytes are
    // a whole file header and 19 are one too few; e000 is in file order, low byte first, and reads
    // as 0x00e0.
    const std::tuple<const char*, std::string, bool, bool> cases[] = {
        {"image", image, true, true},
        {"object file", coff_object(), true, false},
        {"ROM image", patched(image, magic_field, "0701"), true, false},
        {"just the file header", image.substr(0, 20), true, false},
        {"less than that", image.substr(0, 19), false, false},
        {"the optional header of a PE image", patched(image, optional_size_field, "e000"), false, false},
        {"unknown machine", patched(image, 0, "6486"), false, false},
    };
    for (const auto& [what, bytes, has_header, has_image] : cases) {
        scenario zq;
        open_sample(zq, bytes).press(key_f6);
        EXPECT_EQ(zq.screen().shows("coff/header"), has_header) << what;
        EXPECT_EQ(zq.screen().shows("coff/image"), has_image) << what;
    }
}

TEST(coff, names_the_processors_that_it_cannot_disassemble) {
    const std::pair<const char*, const char*> cases[] = {
        {"6601", "MIPS!"}, {"f001", "POWER PC!"}, {"0002", "unknown machine type 0200!"}};
    for (const auto& [machine, name] : cases) {
        scenario zq;
        EXPECT_TRUE(open_sample(zq, patched(alpha_coff_image(), 0, machine))
                        .box_says(std::string("No disassembler for ") + name));
    }
}

TEST(coff, an_edit_reaches_the_header_behind_the_stub) {
    constexpr int lines_to_entry = 13;
    const std::string program = djgpp_program();
    scenario zq;
    open_sample(zq, program).select_mode("coff/header");
    zq.press(key_f4).press(key_down, lines_to_entry).type("12345678").press(key_f2);
    // The digits are typed highest first but stored lowest byte first, at 2048 + 36 = 2084 in the
    // file.
    EXPECT_TRUE(file_is(zq, patched(program, stub_size + entry_field, "78563412")));
}

TEST(coff, keeps_the_analysis_over_a_restart) {
    for (const std::string& bytes : {djgpp_program(), alpha_coff_image()}) {
        scenario zq(large_screen);
        open_sample(zq, bytes).select_mode("coff/image").type("n").type("renamed\n").quit();
        EXPECT_TRUE(zq.start({"file"}).select_mode("coff/image").shows("renamed:"));
        EXPECT_TRUE(zq.shows("sub_"));
    }
}

} // namespace
} // namespace zq::test
