/*
 * Opens sample PE images in the program and checks its header, import, export, resource and
 * disassembly pages by what the screen shows. A test takes an image from a builder, often patches
 * some bytes at known file offsets, writes it to the scenario's directory and selects a page. Keys
 * then move through the page, and the order of entries is checked by comparing screen rows.
 * Offsets, row counts and addresses in the tests depend on the layout of the sample images, so a
 * change to a builder has to be followed here.
 */
#include "core/format.h"
#include "support/app/scenario.h"
#include "support/formats/patched.h"
#include "support/formats/pe_samples.h"

namespace zq::test {
namespace {

struct pe : testing::Test {
    scenario zq{{120, 50}};

    // Leaves the program on whatever it shows first, which may be a message box; tests that expect
    // one use this instead of open() and close the box before they select a page.
    scenario& start(const std::string& image) {
        zq.dir.write("a.dll", image);
        return zq.start({"a.dll"});
    }
    scenario& open(const std::string& image, std::string_view page) { return start(image).select_mode(page); }
    // F5 asks for an address, which may be an expression such as "section(1)" or a name given
    // earlier.
    scenario& go_to(const std::string& expression) { return zq.press(key_f5).type(expression + "\n"); }

    int row_of(std::string_view text) const { return zq.screen().find(text).value().y; }

    // Pads the name to 50 columns, so name and value must stand on one line with the value exactly
    // at its column: "subsystem" has 9 characters and is followed by 41 spaces.
    testing::AssertionResult shows_field(std::string_view name, std::string_view value) const {
        return zq.shows(fmt_string("%-50s%s", name, value));
    }
};

TEST_F(pe, edits_of_header_fields_reach_their_bytes_in_either_width) {
    // `fold` counts the closed sections of the page from its top, `row` the lines below the
    // heading of the opened one. The offsets are from the start of the file, where these images
    // have their PE signature.
    struct edit {
        int fold;
        int row;
        std::size_t offset_in_pe32;
        std::size_t offset_in_pe32_plus;
    };
    // The widths agree up to the checksum. Behind it PE32+ has four sizes of 8 bytes instead of 4,
    // which moves what follows by 16: loader flags from 112 to 128, the second section's field
    // from 312 to 328.
    constexpr edit edits[] = {
        {0, 5, 12, 12},    // pointer to symbol table
        {1, 7, 40, 40},    // entry point
        {2, 13, 88, 88},   // checksum
        {2, 20, 112, 128}, // loader flags
        {3, 7, 168, 184},  // debug directory
        {5, 6, 312, 328},  // relocation table offset of the second section
    };
    for (const bool plus : {false, true}) {
        std::string image = plus ? ia64_pe_image() : alpha_pe_image();
        open(image, "pe/header").press(key_f4);
        for (const edit& field : edits) {
            zq.press(key_down, field.fold).press(key_enter).press(key_down, field.row).type("12345678");
            // Closes the section again and returns to the top. Left open, it would push the later
            // headings down and the `fold` counts would no longer fit.
            zq.press(key_ctrl_pgup).press(key_down, field.fold).press(key_enter).press(key_ctrl_pgup);
            // Makes the same change in the copy held here, which thus becomes the expected content
            // of the file.
            patch_dword(image, plus ? field.offset_in_pe32_plus : field.offset_in_pe32, 0x12345678);
        }
        zq.press(key_f2).quit();
        // Comparing the whole file also catches an edit that reached a wrong byte in addition to
        // the right one.
        EXPECT_EQ(zq.dir.read("a.dll"), image);
    }
}

TEST_F(pe, shows_the_wide_fields_of_pe32_plus_and_all_sixteen_directories) {
    // The lower section is opened first, since that leaves the heading above it one line up;
    // opened the other way round, the cursor would have to cross all the new lines.
    open(ia64_pe_image(), "pe/header").press(key_down, 3).press({key_enter, key_up, key_enter});
    EXPECT_TRUE(zq.logged("PE: found header at 00000000"));
    EXPECT_TRUE(shows_field("image base", "0000000140000000"));
    EXPECT_TRUE(shows_field("subsystem", "0003 Windows CUI"));
    EXPECT_TRUE(shows_field("heap commit", "0000000000004444"));
    EXPECT_TRUE(shows_field("import directory             (rva/size)", "00000400 0000003c raw cook"));
    EXPECT_TRUE(zq.shows("reserved (15) "));
    EXPECT_TRUE(zq.shows("section header 1: .data    rva 00000400 vsize 00001000"));
}

TEST_F(pe, an_unknown_magic_leaves_only_the_header_page) {
    std::string image = alpha_pe_image();
    // The magic is the 16-bit field at 24, behind the 4-byte signature and the 20-byte file
    // header. The patch writes four bytes, so the two after it become zero.
    patch_dword(image, 24, 0x107);
    open(image, "pe/header").press({key_down, key_enter});
    EXPECT_TRUE(shows_field("optional magic", "0107 ROM image"));
    EXPECT_TRUE(zq.shows("Unsupported optional magic !"));
    zq.press(key_f6);
    // This beginning is common to "pe/image" and "pe/imports", so one check covers both.
    EXPECT_TRUE(zq.lacks("pe/im"));
}

TEST_F(pe, directory_links_lead_to_the_bytes_and_to_the_page_and_back) {
    // Opens the directories and goes to the first one, for exports, which is empty in this image.
    // Its line has two links: "raw" leads to the bytes and "cook" to the page made from them.
    open(alpha_pe_image(), "pe/header")
        .press(key_down, 3)
        .press({key_enter, key_down, key_right, key_right, key_enter});
    EXPECT_TRUE(zq.box_says("can't follow: directory RVA 00000000 is not valid !"));
    zq.press({key_enter, key_right, key_enter});
    EXPECT_TRUE(zq.shows("* PE header")) << "there are no exports to cook";
    // The cursor keeps its column, so one line down it is on the "cook" link of the imports.
    zq.press({key_down, key_enter});
    EXPECT_TRUE(zq.shows("* PE import directory at offset 00000400 (3 functions from 2 libraries)"));
    zq.press({key_backspace, key_left, key_enter});
    // Two libraries and the closing empty entry make three descriptors of 20 bytes, 60 in all:
    // 400h up to and including 43bh.
    EXPECT_TRUE(zq.shows("selection 400h-43bh (60 bytes)"));
    zq.press(key_backspace);
    EXPECT_TRUE(zq.shows("* PE header"));
}

TEST_F(pe, exports_are_sorted_and_followed_into_the_image_and_back) {
    open(pe_library(), "pe/exports");
    EXPECT_TRUE(zq.shows("(dllname = library.dll)"));
    // At first the unnamed export stands above "greet", although its ordinal and its address are
    // higher; F2 turns the two round.
    EXPECT_LT(row_of("0006 │ 00001019 │ <by ordinal>"), row_of("0005 │ 00001008 │ greet"));
    zq.press(key_f2);
    EXPECT_GT(row_of("<by ordinal>"), row_of("greet"));
    // Typed in capitals, the beginning still finds "greet".
    zq.type("GR\n");
    EXPECT_TRUE(zq.shows("; exported function greet, ordinal 0005"));
    EXPECT_TRUE(zq.shows("exp_greet_5+0"));
    EXPECT_TRUE(zq.shows("; unnamed exported function, ordinal 0006"));
    EXPECT_TRUE(zq.shows("[early.dll:Show]"));
    EXPECT_TRUE(zq.shows("[early.dll:012c]"));
    zq.press(key_backspace);
    EXPECT_TRUE(zq.shows("* PE export directory"));
}

TEST_F(pe, imports_are_sorted_by_name_address_and_library) {
    constexpr std::size_t first_library_name = 0x40c;
    std::string image = alpha_pe_image();
    // Points the name field of the first import descriptor, 12 bytes into the directory at 400h,
    // to another string, so that the two libraries differ in name. A file offset can serve as the
    // RVA because both are equal in this section.
    patch_dword(image, first_library_name, image.find("b.dll"));
    open(image, "pe/imports");
    // The keys build on one another. F5 orders by name and F4 by address, while F2 switches
    // grouping by library on and off: grouped, slot 460h comes first; after F4 the other group
    // reads 440h, 444h; the second F2 leaves plain address order.
    const std::pair<key_code, std::array<int, 3>> steps[] = {
        {key_f5, {0x444, 0x460, 0x440}},
        {key_f2, {0x460, 0x444, 0x440}},
        {key_f4, {0x460, 0x440, 0x444}},
        {key_f2, {0x440, 0x444, 0x460}},
    };
    for (const auto& [key, slots] : steps) {
        zq.press(key);
        // Each slot must be on the row right after the one before, starting just below the
        // heading, so an extra or missing line fails too.
        int row = row_of("* PE import");
        for (const int slot : slots)
            EXPECT_EQ(row_of(fmt_string("│ %08x │", slot)), ++row) << zq.screen().text();
    }
}

TEST_F(pe, a_function_imported_twice_gets_two_labels) {
    open(alpha_pe_image(), "pe/imports").press(key_enter);
    EXPECT_TRUE(zq.shows("a.dll:Work:"));
    // The second label gets the address of its slot, 460h, as a suffix to stay distinct, and the
    // remark stands on the line directly above it.
    EXPECT_EQ(row_of("; duplicate import") + 1, row_of("a.dll:Work_460:"));
}

TEST_F(pe, delay_imports_lead_to_their_loaders) {
    open(pe_library(), "pe/delay-imports");
    EXPECT_TRUE(zq.shows("(2 delay-imports from 1 libraries)"));
    EXPECT_TRUE(zq.shows("0007 (by ordinal)"));
    zq.type("later\n");
    EXPECT_TRUE(zq.shows("; delay import function loader for Later, ordinal 0002"));
    EXPECT_EQ(row_of("late.dll:Later:"), row_of("<.text>") + 6) << "the cursor is on the first row";
}

TEST_F(pe, a_resource_is_selected_in_the_hex_view) {
    // Looked up in the image itself, so the test goes on working when the builder moves the data.
    const std::size_t offset = pe_library().find("guten Morgen!");
    open(pe_library(), "pe/resources").type("*");
    EXPECT_TRUE(zq.shows("ID 000a, custom resource data [1]"));
    EXPECT_TRUE(zq.shows("GREETING [2]"));
    EXPECT_TRUE(zq.shows("ID 0001 [1]")) << "only types have names";
    EXPECT_TRUE(zq.shows("resource, unknown language (0411) offset"));
    EXPECT_TRUE(zq.shows(fmt_string("resource, german (0407) offset %08x size 0000000d", offset)));
    zq.press(key_down, 3).press(key_enter);
    // The text has 13 bytes, 0dh, so the last one selected is at offset + 12.
    EXPECT_TRUE(zq.shows(fmt_string("selection %xh-%xh (13 bytes)", offset, offset + 12)));
    zq.press(key_backspace);
    EXPECT_TRUE(zq.shows("pe resources"));
}

TEST_F(pe, corrupted_directories_are_reported_and_lose_only_their_pages) {
    std::string image = pe_library();
    // These are the export, import, resource and delay-import entries. The RVA they get lies far
    // outside the sections.
    for (const std::size_t directory : {0, 1, 2, 13})
        patch_pe_directory(image, directory, 0x7fff0000, 40);
    start(image);
    // The boxes come one after another in this order, which isn't that of the directory numbers,
    // and each has to be closed before the next can be read.
    for (const char* part : {"export directory", "import section", "delay-import directory", "resource directory"}) {
        EXPECT_TRUE(zq.box_says(fmt_string("PE %s seems to be corrupted.", part)));
        zq.press(key_enter);
    }
    zq.select_mode("pe/image");
    EXPECT_TRUE(zq.shows(";  dll entry point"));
}

TEST_F(pe, expressions_know_rvas_and_sections) {
    open(alpha_pe_image(), "pe/image");
    // The image base is 400000h, so RVA 204h is shown as 400204. A section is found by the
    // beginning of its name or by a number that counts from one: section(1) is the one at 400200,
    // ahead of .data at 400400.
    const std::pair<const char*, const char*> places[] = {
        {"rva(0x204)", " 400204/@"}, {"section(\".da\")", " 400400/@"}, {"section(1)", " 400200/@"}};
    for (const auto& [expression, place] : places)
        EXPECT_TRUE(go_to(expression).shows(place));
    EXPECT_TRUE(go_to("section(3)").box_says("no section number 3"));
    // Enter closes the message and Esc the prompt behind it, so that the next F5 starts with an
    // empty one.
    zq.press({key_enter, key_esc});
    EXPECT_TRUE(go_to("rva(0x700)").box_says("no corresponding RVA for '0700h'"));
}

TEST_F(pe, says_why_a_machine_has_no_disassembler) {
    // The pointer size picks the format, 8 for PE64 and 4 for PE32, so the first two cases pair a
    // known machine with the wrong width.
    const std::tuple<std::uint16_t, std::size_t, const char*> cases[] = {
        {0x14c, 8, "x86 cant be used in PE64 format."},
        {0x200, 4, "Intel IA64 cant be used in PE32 format."},
        {0x166, 4, "No disassembler for MIPS!"},
        {0x1f0, 4, "No disassembler for POWER PC!"},
        {0x8664, 8, "No disassembler for unknown machine type 8664!"},
    };
    for (const auto& [machine, pointer_size, reason] : cases) {
        EXPECT_TRUE(start(small_pe_image(machine, pointer_size)).box_says(reason));
        zq.press(key_enter).select_mode("pe/image");
        // Without a disassembler the image page still opens and marks the entry point.
        EXPECT_TRUE(zq.shows(";  program entry point"));
        zq.quit();
    }
}

TEST_F(pe, an_image_without_sections_or_at_the_top_of_memory_can_be_browsed) {
    constexpr std::size_t machine_and_section_count = 4, image_base = 52;
    // The field at 4 holds the machine in its low half and the section count in its high half:
    // 0x14c means no sections, 0xffff014c means 65535. With the base at fffffd00h, an RVA of 300h
    // already passes the end of 32 bits.
    const std::pair<std::size_t, std::uint32_t> patches[] = {
        {machine_and_section_count, 0x14c}, {machine_and_section_count, 0xffff014c}, {image_base, 0xfffffd00}};
    for (const auto& [offset, value] : patches) {
        std::string image = small_pe_image(0x14c, 4);
        patch_dword(image, offset, value);
        // Empties the import and delay-import directories; an entry that leads nowhere would bring
        // up a message box, and that would take the keys meant for the page.
        for (const std::size_t directory : {1, 13})
            patch_pe_directory(image, directory, 0, 0);
        open(image, "pe/image").press({key_ctrl_pgdn, key_pgdn, key_up, key_ctrl_pgup, key_pgup, key_down, key_enter});
        EXPECT_TRUE(zq.shows("symbols"));
        zq.quit();
    }
}

TEST_F(pe, a_dos_header_without_room_for_relocations_still_leads_to_the_pe_header) {
    // call 400206h; ret; ret
    const std::string image = stubbed_pe_image("0xe8,1,0,0,0,0xc3,0xc3");
    open(image, "pe/image");
    EXPECT_TRUE(zq.logged("PE: found header at 00000040"));
    EXPECT_TRUE(zq.shows("call    stub_400206"));
    // The three are the call and both rets: the call is 5 bytes long and skips one, so 400205h is
    // reached by returning and 400206h by the call.
    EXPECT_TRUE(zq.logged("analyser finished after 3 ops."));
    zq.quit();

    // Turns the signature "PE" into "PX". The DOS header is still good, so the file is offered as
    // a DOS program and no longer as a PE one.
    start(patched(image, image.find("PE"), "5058")).press(key_f6);
    EXPECT_TRUE(zq.shows("mz - dos exe"));
    EXPECT_TRUE(zq.lacks("pe - win32 portable exe"));
}

TEST_F(pe, a_branch_with_a_16_bit_operand_size_stays_in_the_first_64_kib) {
    // jmp 0205h; int3; ret: without the cut the jump would lead to the ret at 400205h
    open(small_pe_image(0x14c, 4, "0x66,0xe9,1,0, 0xcc, 0xc3"), "pe/image");
    EXPECT_TRUE(zq.shows("jmp     205h"));
    EXPECT_TRUE(zq.shows("400205     ret")) << "not explored";
}

TEST_F(pe, an_entry_point_outside_the_image_has_nothing_to_explore) {
    constexpr std::size_t entry_point = 40;
    std::string image = small_pe_image(0x14c, 4);
    // RVA 7000h lies beyond the small image, so the analyser has no first instruction to start
    // from.
    patch_dword(image, entry_point, 0x7000);
    open(image, "pe/image");
    EXPECT_TRUE(zq.logged("analyser finished after 0 ops."));
}

TEST_F(pe, alpha_and_ia64_images_are_analysed_and_survive_a_restart) {
    // `code` is both the file's name and a text expected in its listing, which gives each image a
    // file of its own.
    for (const auto& [image, code] : {std::pair{alpha_pe_image(), "sub_400208"}, {ia64_pe_image(), "br.ret"}}) {
        zq.dir.write(code, image);
        // "n" asks for a name for the address at the cursor and the rest is the name, "_kept".
        // Quitting stores it, and the second start has to bring it back.
        zq.start({code}).select_mode("pe/image").type("n_kept\n").quit();
        zq.start({code}).select_mode("pe/image");
        EXPECT_TRUE(zq.shows("_kept:"));
        EXPECT_GT(row_of(fmt_string(" %s", code)), row_of("_kept:"));
        zq.quit();
    }
}

TEST_F(pe, an_assembly_has_its_page_and_names_strings_and_tokens_also_after_a_restart) {
    const std::string image = dotnet_assembly();
    open(image, "pe/il");
    EXPECT_TRUE(shows_field("size", "00000048"));

    // The length is given because the bytes include zeros, at the first of which a plain literal
    // would end and match too early. fileofs() turns the file offset into an address of the image
    // page.
    const std::string load_hello = fmt_string("fileofs(%d)", image.find(std::string("\x72\x01\x00\x00\x70", 5)));
    zq.select_mode("pe/image");
    go_to(load_hello).type("nMain\n").quit();
    zq.start({"a.dll"}).select_mode("pe/image");
    // The name given before the restart now serves as the expression, so this works only if it was
    // stored.
    go_to("Main");
    EXPECT_TRUE(zq.shows("\"hello\""));
    EXPECT_TRUE(zq.shows("memberref"));
}

} // namespace
} // namespace zq::test
