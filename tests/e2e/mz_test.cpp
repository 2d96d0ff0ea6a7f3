/*
 * Opens DOS programs on the image and header pages and checks where the load module begins and
 * ends, that a header edit reaches the file, and that a file of two bytes can be opened.
 */
#include "support/app/scenario.h"
#include "support/formats/pe_samples.h"

namespace zq::test {
namespace {

TEST(mz, shows_the_load_module_from_its_entry_point_to_the_end_of_a_full_last_page) {
    scenario zq;
    zq.dir.write("a.exe", dos_program());
    zq.start({"a.exe"}).select_mode("mz/image");
    EXPECT_TRUE(zq.shows("mov     ax, 4c00"));
    EXPECT_TRUE(zq.shows(" 00000400/1024 "));
    zq.press(key_ctrl_pgdn);
    // The module ends at 600h, three full pages of 512 bytes, so 5ffh is its last byte.
    EXPECT_TRUE(zq.shows("000005ff f4"));
    EXPECT_TRUE(zq.lacks("00000600"));
    zq.press(key_ctrl_pgup);
    EXPECT_TRUE(zq.shows("* MZ image at offset 00000200"));
}

TEST(mz, edits_a_header_field_in_place) {
    std::string image = dos_program();
    scenario zq;
    zq.dir.write("a.exe", image);
    zq.start({"a.exe"}).select_mode("mz/header");
    // Ten fields of two bytes lie before the edited one: 10 * 2 = 14h. The typed 1234 is stored
    // low byte first.
    zq.press(key_f4).press(key_down, 10).type("1234").press(key_f2);
    EXPECT_EQ(zq.dir.read("a.exe"), image.replace(0x14, 2, "\x34\x12"));
}

TEST(mz, opens_a_file_that_is_only_the_magic) {
    scenario zq;
    zq.dir.write("a.exe", "MZ");
    zq.start({"-b", "a.exe"}).select_mode("mz/image").press({key_down, key_ctrl_pgdn, key_ctrl_a});
    EXPECT_TRUE(zq.shows("* MZ image at offset 00000000"));
    zq.select_mode("mz/header");
    EXPECT_TRUE(zq.shows("5a4d"));
}

} // namespace
} // namespace zq::test
