/*
 * Opens NE and LE samples and checks the table pages, the image with relocations applied, and
 * edits made through both. F3 switches between relocated and plain bytes, so the same code is
 * checked both ways. After an edit the whole file is compared with a patched copy of the sample,
 * which shows that relocated values seen on screen were not written back. An image address is not
 * a file offset, and the patches use the latter.
 */
#include "support/formats/format_scenario.h"
#include "support/formats/ne_le_samples.h"
#include "support/formats/patched.h"

namespace zq::test {
namespace {

constexpr screen_size large_screen{100, 45};

TEST(ne, far_calls_name_their_imports_until_f3_shows_the_raw_bytes) {
    scenario zq(large_screen);
    open_sample(zq, ne_program()).select_mode("ne/image");
    EXPECT_TRUE(zq.logged("NE: relocations present, relocation simulation layer enabled"));
    EXPECT_TRUE(zq.shows("call    KERNEL:005b"));
    EXPECT_TRUE(zq.shows("call    USER:MESSAGEBEEP"));
    EXPECT_TRUE(zq.shows("call    exp_HELPER_5"));
    EXPECT_TRUE(zq.shows("3unreloc"));

    // The key bar names what F3 will do next, so its label changes together with the code.
    EXPECT_TRUE(zq.press(key_f3).lacks("KERNEL"));
    EXPECT_TRUE(zq.shows("3relocate"));
    EXPECT_TRUE(zq.press(key_f3).shows("call    KERNEL:005b"));
    // Imports get addresses after the real segments to be named at, and the page says that these
    // are not in the file.
    EXPECT_TRUE(zq.press(key_ctrl_pgdn).shows("<faked names> [not in file]"));
}

TEST(ne, the_pages_show_the_tables) {
    scenario zq(large_screen);
    open_sample(zq, ne_program());
    EXPECT_TRUE(zq.select_mode("ne/header").shows(field_line("CS:IP", "0001:0020")));
    EXPECT_TRUE(zq.shows(field_line("target os", "02 Windows")));
    EXPECT_TRUE(zq.select_mode("ne/segments").shows("--- segment 3 (data) ---"));
    EXPECT_TRUE(zq.lacks("segment 4"));
    EXPECT_TRUE(zq.select_mode("ne/imports").shows("2: USER"));
    EXPECT_TRUE(zq.select_mode("ne/entrypoints").shows("0002:    003c goto flags=01 details"));
    EXPECT_TRUE(zq.shows("0005: 02:0001 goto flags=03 details"));
    EXPECT_TRUE(zq.select_mode("ne/names").shows("description: A program for tests"));
    EXPECT_TRUE(zq.shows("0005 HELPER"));
}

TEST(ne, a_real_font_is_a_library_without_code) {
    scenario zq(large_screen);
    // Reads a font that Wine installs, so the test needs it on the machine.
    open_sample(zq, read_file("/usr/share/wine/fonts/coure.fon"));
    EXPECT_TRUE(zq.select_mode("ne/names").shows("description: FONTRES 100,96,96 : Courier 10 (VGA res)"));
    EXPECT_TRUE(zq.select_mode("ne/image").shows(";  library entry point"));
}

TEST(ne, corrupted_relocations_are_reported_and_the_plain_file_is_shown) {
    scenario zq(large_screen);
    // Address 0x10020 lies at file offset 220h, so 221h is offset 21h of the segment. Each place
    // in a relocation chain holds the offset of the next, and the value 0021 makes this one point
    // at itself, a chain without an end.
    EXPECT_TRUE(open_sample(zq, patched(ne_program(), 0x221, "2100")).box_says("NE relocations seem to be corrupted."));
    EXPECT_TRUE(zq.press(key_enter).select_mode("ne/image").shows("entrypoint:"));
    EXPECT_TRUE(zq.press(key_f3).lacks("KERNEL"));
    EXPECT_TRUE(zq.shows("3relocate"));
}

TEST(ne, edits_reach_just_the_bytes_that_were_changed) {
    scenario zq(large_screen);
    open_sample(zq, ne_program()).select_mode("ne/header").press(key_f4).press(key_down, 8).type("1234");
    // The constant is a relocated segment number, and stays one.
    zq.select_mode("ne/image").press(key_f5).type("0x10034\n").press(key_ctrl_a).type("mov bx, 3\n").press(key_enter);
    // Of the instruction only the opcode at 234h differs. Its operand still means segment 3, so
    // the bytes that the relocation uses stay as they were in the file.
    EXPECT_TRUE(file_is(zq.press(key_f2), patched(patched(ne_program(), 0x50, "3412"), 0x234, "bb")));
}

TEST(ne, a_label_is_assembled_as_its_offset_and_only_in_its_own_segment) {
    scenario zq(large_screen);
    open_sample(zq, ne_program()).select_mode("ne/image").press(key_f5).type("0x10034\n");
    // The label belongs to segment 2, while the cursor is in segment 1, so the assembler does not
    // know it.
    EXPECT_TRUE(zq.press(key_ctrl_a).type("call exp_HELPER_5\n").box_says("unknown symbol 'exp_HELPER_5'"));
    // The jump ends at 34h + 3 = 37h and the entry point is 20h, so the distance is -17h, stored
    // as e9 ff after the opcode e9.
    EXPECT_TRUE(zq.press(key_esc, 2).press(key_ctrl_a).type("jmp entrypoint\n").shows("e9 e9 ff"));
}

TEST(ne, an_instruction_is_not_assembled_over_the_chain_of_a_relocation) {
    scenario zq(large_screen);
    open_sample(zq, ne_program()).select_mode("ne/image").press(key_f5).type("0x10020\n");
    // The opcode would be at 220h and the operand from 221h on, where the chain runs. A new target
    // there would be overwritten on loading, so the instruction is refused.
    EXPECT_TRUE(zq.press(key_ctrl_a)
                    .type("call 2:1\n")
                    .box_says("the byte at 00000221 holds a relocation, which the loader fills in"));
    // The same target changes nothing that the relocation fills in; where there is none, the call is written.
    zq.press(key_enter).press(key_f5).type("0x1002f\n").press(key_ctrl_a).type("call 2:1\n");
    zq.press(key_f5).type("0x10010\n").press(key_ctrl_a).type("call 2:1\n");
    // Only the call at 10h shows up in the file: opcode 9a, then offset 0001 and segment 0002,
    // each low byte first.
    EXPECT_TRUE(file_is(zq.press(key_f2), patched(ne_program(), 0x210, "9a01000200")));
}

TEST(le, a_driver_shows_its_descriptor_its_control_procedure_and_service_names) {
    scenario zq(large_screen);
    open_sample(zq, vxd_driver()).select_mode("le/vxd descriptor");
    EXPECT_TRUE(zq.shows(field_line("name", "DEMO")));
    EXPECT_TRUE(zq.shows(field_line("offset of control function", "00400050")));

    EXPECT_TRUE(zq.select_mode("le/image").shows(";  VxD control procedure"));
    EXPECT_TRUE(zq.shows("VxDCall VMM, Get_Cur_VM_Handle"));
    EXPECT_TRUE(zq.shows("mov     eax, [data_400218]"));
    EXPECT_TRUE(zq.press(key_f3).lacks("data_400218"));
    EXPECT_TRUE(zq.press(key_f3).shows("data_400218"));
}

TEST(le, the_pages_show_the_tables) {
    scenario zq(large_screen);
    // A program without a driver descriptor does not get that page in the list of modes, which Esc
    // closes again.
    EXPECT_TRUE(open_sample(zq, le_program()).press(key_f6).lacks("le/vxd descriptor"));
    EXPECT_TRUE(zq.press(key_esc).select_mode("le/header").shows(field_line("cpu type", "0002 Intel 386")));
    EXPECT_TRUE(zq.select_mode("le/page map").shows("--- page 2 at 00000200 ---"));
    EXPECT_TRUE(zq.select_mode("le/objects").shows("--- object 1 USE32: LCOD ---"));
    EXPECT_TRUE(zq.select_mode("le/entrypoints").press({key_ctrl_pgdn, key_enter}).shows(field_line("offset", "0022")));
}

TEST(le, invalid_fixups_are_reported_and_the_others_applied) {
    scenario zq(large_screen);
    EXPECT_TRUE(
        open_sample(zq, patched(vxd_driver(), 0x16f, "09")).box_says("invalid and/or unsupported relocations found."));
    EXPECT_TRUE(zq.press(key_enter).select_mode("le/image").shows("VxD_control:"));
}

TEST(le, edits_reach_just_the_bytes_that_were_changed) {
    scenario zq(large_screen);
    open_sample(zq, vxd_driver()).select_mode("le/header").press(key_f4).press(key_down, 6).type("12345678");
    // Over a fixup, which makes the field read 00400050.
    zq.select_mode("le/vxd descriptor").press(key_down, 8).type("00400067");
    EXPECT_TRUE(zq.shows(field_line("offset of control function", "00400067")));
    // Over the end of a page and a fixup.
    zq.select_mode("le/image").press(key_f5).type("0x4000fd\n").press(key_ctrl_a).type("mov edi, 0x140021c\n");
    zq.press(key_enter).press(key_f2);

    std::string expected = patched(patched(vxd_driver(), 0x4c, "78563412"), 0x318, "67");
    EXPECT_TRUE(file_is(zq, patched(patched(expected, 0x3fd, "bf"), 0x201, "01")));
}

TEST(le, leaving_edit_mode_in_the_image_asks_about_an_edit_outside_it) {
    scenario zq(large_screen);
    // The edit at offset 10h is in the header, which the image does not show, yet F4 there must
    // still ask about it.
    open_sample(zq, le_program()).press(key_f4).press(key_down).type("77").select_mode("le/image").press(key_f4);
    EXPECT_TRUE(zq.box_says("has been modified, apply changes ?"));
    EXPECT_TRUE(file_is(zq.press(key_enter), patched(le_program(), 0x10, "77")));
}

TEST(le, the_image_tells_and_takes_offsets_of_the_file_and_is_searched_across_its_holes) {
    scenario zq(large_screen);
    EXPECT_TRUE(open_sample(zq, le_program()).select_mode("le/image").shows(" 400050/@00000350 "));
    EXPECT_TRUE(zq.press(key_f9).shows("view offset 00000350 in..."));
    // Pages are not in file order: 400000h is at 300h, but 400103h is at 203h in the second page.
    // Going to the hex page and back tests the mapping in both directions.
    zq.press({key_home, key_enter}).press(key_f5).type("0x203\n").press({key_f9, key_end, key_enter});
    EXPECT_TRUE(zq.shows(" 400103/@00000203 "));
    EXPECT_TRUE(zq.press(key_f5).type("fileofs(0x300)\n").shows(" 400000/@00000300 "));
    EXPECT_TRUE(zq.press(key_f7).type("a linear\n").shows(" 40021c/@0000041c "));
}

TEST(ne_and_le, the_analysis_survives_a_restart) {
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {ne_program(), "ne/image", "call    USER:MESSAGEBEEP"},
        {vxd_driver(), "le/image", "VxDCall VMM"},
    };
    for (const auto& [bytes, page, code] : cases) {
        scenario zq(large_screen);
        // The new label is the trace of the first run; after the restart it must be back, along
        // with calls named by their imports or services.
        open_sample(zq, bytes).select_mode(page).type("n").type("renamed\n").quit();
        EXPECT_TRUE(zq.start({"-b", "file"}).select_mode(page).shows("renamed:"));
        EXPECT_TRUE(zq.shows(code));
    }
}

} // namespace
} // namespace zq::test
