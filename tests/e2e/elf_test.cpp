/*
 * Checks the ELF pages against readelf and against known listings. The helpers bring both sides
 * into one form: visible_lines, all_lines and unfolded_lines read the screen as lines with single
 * blanks, while readelf, hex and number take the tool's tables apart. The parameterised elf_pages
 * test compares the headers of three real files, and the elf tests go on to symbols, relocations,
 * disassembly, edits and restarts. The libraries at the fixed paths, the readelf tool and the
 * built example have to be present.
 */
#include "core/format.h"
#include "core/strings.h"
#include "support/formats/assembled.h"
#include "support/formats/elf_samples.h"
#include "support/formats/format_scenario.h"
#include "support/paths.h"
#include "support/tools.h"

#include <gmock/gmock.h>
#include <map>
#include <set>

namespace zq::test {
namespace {

using testing::ElementsAreArray;
using testing::IsSupersetOf;

using words = std::vector<std::string>;

constexpr screen_size large_screen{140, 100};
constexpr const char* i386_library = "/usr/lib32/libresolv.so.2";
constexpr const char* powerpc_library = "/usr/powerpc-linux-gnu/lib/libresolv.so.2";
constexpr const char* host_program = "/bin/true";

// Dismisses the box about an unknown machine type, which would otherwise be in the way of the keys
// that follow. A box with another text stays open for the test to check, as with IA64 in a 32-bit
// file.
void open(scenario& zq, std::string_view bytes) {
    if (open_sample(zq, bytes).box_says("No disassembler for unknown machine type"))
        zq.press(key_enter);
}

std::string joined(const words& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

// The rows inside the window's frame, with single blanks.
words visible_lines(const scenario& zq) {
    constexpr std::string_view frame = "║";
    words lines;
    for (const std::string& row : split_lines(zq.screen().text())) {
        if (!row.starts_with(frame))
            continue;
        const std::string inside = row.substr(frame.size());
        // The content counts up to the first byte with its top bit set, normally that of the right
        // frame or the scroll bar. Non-ASCII content would be cut off there too.
        const auto end = std::ranges::find_if(inside, [](char c) { return (c & 0x80) != 0; });
        if (const std::string line = joined(split_words({inside.begin(), end})); !line.empty())
            lines.push_back(line);
    }
    return lines;
}

// For a page on which no two lines are alike.
words all_lines(scenario& zq) {
    words lines;
    std::set<std::string> seen;
    // Pages down until a screenful brings nothing new. Neighbouring pages may overlap, and the set
    // drops the lines already read while their order is kept. A page that is empty at the start
    // gives no lines.
    for (std::size_t known = 0;; known = lines.size()) {
        std::ranges::copy_if(visible_lines(zq), std::back_inserter(lines),
                             [&](const std::string& line) { return seen.insert(line).second; });
        if (lines.size() == known)
            return lines;
        zq.press(key_pgdn);
    }
}

// Opens the fold under the cursor, and moves on to the next when it is closed again.
words unfolded_lines(scenario& zq) {
    // The cursor must be on a closed fold. Repeated calls then walk down the list in step with the
    // rows of readelf.
    const words lines = visible_lines(zq.press(key_enter));
    zq.press({key_enter, key_down});
    return lines;
}

// The rows of one of readelf's tables: the lines that follow `heading`, up to an empty one.
std::vector<words> readelf(const scenario& zq, const std::string& option, std::string_view heading) {
    std::string output = run_tool({"readelf", "-W", option, zq.dir.path("file")});
    // Makes [ 1] and [11] one word each; with the brackets left, the first would split in two and
    // shift the columns. This comes before the search, so a heading has to be given as it reads
    // without brackets.
    std::ranges::replace_if(
        output, [](char c) { return c == '[' || c == ']'; }, ' ');
    std::vector<words> rows;
    // For a heading that isn't found, find gives npos and substr throws, so a missing table can't
    // pass as an empty one.
    for (const std::string& line : split_lines(output.substr(output.find(heading)))) {
        if (line.empty())
            break;
        rows.push_back(split_words(line));
    }
    // Leaves out the row of the heading itself, which for the section table is that of section 0.
    return {rows.begin() + 1, rows.end()};
}

std::uint64_t hex(const std::string& text) {
    return std::stoull(text, nullptr, 16);
}

// Base 0 goes by the prefix, as readelf mixes both forms: 0x34 and 52 both give 52. Reading ends
// at the first character that doesn't fit, so "7:" gives 7.
std::uint64_t number(const std::string& text) {
    return std::stoull(text, nullptr, 0);
}

// One file to test, with what differs by its class: addresses have 8 digits in 32-bit files and 16
// in 64-bit ones.
struct library {
    const char* path;
    int digits; // of an address
    const char* identity;

    std::string field(const char* label, std::uint64_t value) const {
        // Keeps the last digits of a 16-digit number: 0x34 becomes 00000034 when digits is 8.
        return fmt_string("%s %s", label, fmt_string("%016x", value).substr(16 - digits));
    }
};

// GoogleTest finds this by its name and argument type, and then prints the parameter as its path.
void PrintTo(const library& file, std::ostream* out) {
    *out << file.path;
}

class elf_pages : public testing::TestWithParam<library> {
protected:
    void SetUp() override { open(zq, read_file(GetParam().path)); }

    scenario zq{large_screen};
};

INSTANTIATE_TEST_SUITE_P(both_classes_and_orders, elf_pages,
                         testing::Values(library{i386_library, 8, "machine 0003 (Intel 80386)"},
                                         library{powerpc_library, 8, "machine 0014 (PowerPC)"},
                                         library{host_program, 16, "class 02 (64-bit objects)"}));

TEST_P(elf_pages, show_the_headers_that_readelf_shows) {
    const library& file = GetParam();
    // Takes the number after the first colon that follows the label; text behind the number, such
    // as (bytes), is ignored. Part of a label is enough, as long as its first match is in the
    // wanted line.
    const auto header = [&](std::string_view label) {
        const std::string output = run_tool({"readelf", "-h", file.path});
        return number(output.substr(output.find(':', output.find(label)) + 1));
    };
    EXPECT_THAT(visible_lines(zq.select_mode("elf/header")),
                IsSupersetOf(words{
                    file.identity,
                    "type 0003 (shared object file)",
                    file.field("entrypoint", header("Entry point")),
                    file.field("program header offset", header("Start of program headers")),
                    file.field("section header offset", header("Start of section headers")),
                    fmt_string("elf header size %04x", header("Size of this header")),
                    fmt_string("program header count %04x", header("Number of program headers")),
                    fmt_string("section header count %04x", header("Number of section headers")),
                    fmt_string("section header strtab section index %04x", header("string table index")),
                }));

    zq.select_mode("elf/section headers").press(key_down); // past the nameless section 0
    for (const words& row : readelf(zq, "-S", "   0 ")) {
        // The legend follows the last section without an empty line, so the table has to be ended
        // here.
        if (row[0] == "Key")
            break;
        // The flags column can be blank, which shifts what comes after it. So the columns up to
        // entsize are counted from the front, and link, info and alignment from the back.
        const auto last = row.rbegin();
        EXPECT_THAT(unfolded_lines(zq),
                    IsSupersetOf({fmt_string("[-] section %s: %s", row[0], row[1]), file.field("address", hex(row[3])),
                                  file.field("offset", hex(row[4])), file.field("size", hex(row[5])),
                                  file.field("entsize", hex(row[6])), fmt_string("link %08x", number(last[2])),
                                  fmt_string("info %08x", number(last[1])), file.field("alignment", number(last[0]))}));
    }

    zq.select_mode("elf/program headers");
    int index = 0;
    for (const words& row : readelf(zq, "-l", "  Type  ")) {
        if (row[0] == "Requesting")
            continue;
        // The flags can contain gaps, and R E comes as two words, so whatever stands between the
        // memory size and the alignment is joined again. R E then gives 4 + 0 + 1 = 00000005.
        const std::string flags = joined({row.begin() + 6, row.end() - 1});
        const auto bit = [&](char letter, int value) { return flags.find(letter) == flags.npos ? 0 : value; };
        const std::string type = row[0].starts_with("GNU_") ? "?" : to_lower(row[0]);
        EXPECT_THAT(unfolded_lines(zq),
                    IsSupersetOf({fmt_string("[-] entry %d (%s)", index++, type), file.field("offset", hex(row[1])),
                                  file.field("virtual address", hex(row[2])),
                                  file.field("physical address", hex(row[3])), file.field("in file size", hex(row[4])),
                                  file.field("in memory size", hex(row[5])), file.field("alignment", hex(row.back())),
                                  fmt_string("flags %08x details", bit('R', 4) + bit('W', 2) + bit('E', 1))}));
    }
    // Proves that entries were compared, as the loop would pass an empty table in silence.
    EXPECT_GT(index, 3);
}

TEST(elf, lists_the_symbols_that_readelf_lists) {
    for (const std::string& bytes : {read_file(i386_library), read_file(powerpc_library), elf32_object()}) {
        scenario zq(large_screen);
        open(zq, bytes);
        // readelf gives special sections as a short word and the others by number. A word that is
        // missing here makes at() throw.
        std::map<std::string, std::string> sections{{"UND", "*undefined"}, {"ABS", "*absolute"}};
        for (const words& row : readelf(zq, "-S", "   0 "))
            sections[row[0]] = row[1];

        words expected{"idx binding type value size section name"};
        for (words row : readelf(zq, "-s", "   Num:")) {
            // A nameless symbol has seven words and gets an empty eighth; a ninth, such as the
            // number of a version, is cut off.
            row.resize(8);
            const std::string name = row[3] == "SECTION" ? "" : row[7].substr(0, row[7].find('@'));
            const std::string type = row[3] == "NOTYPE" ? "no type" : to_lower(row[3]);
            // Splitting and joining again removes the blank that an empty name leaves at the end.
            expected.push_back(joined(split_words(fmt_string("%04x %s %s %s %08x %s %s", number(row[0]),
                                                             to_lower(row[4]), type == "tls" ? "? (6)" : type, row[1],
                                                             number(row[2]), sections.at(row[6]), name))));
        }
        const words lines = all_lines(zq.select_mode("elf/symbol table"));
        EXPECT_THAT(words(lines.begin() + 1, lines.end()), ElementsAreArray(expected));
    }
}

TEST(elf, lists_the_relocations_that_readelf_lists) {
    for (const auto& [bytes, table] : {std::pair{read_file(i386_library), ".rel.plt"}, {elf32_object(), ".rel.text"}}) {
        scenario zq(large_screen);
        open(zq, bytes);
        words expected{"destofs symidx type"};
        for (const words& row : readelf(zq, "-r", table)) {
            // The info word holds the symbol index and, in its last two digits, the type: 00000501
            // gives 0005 and 01.
            if (row[0] != "Offset")
                expected.push_back(fmt_string("%s %s %s(ELF_%s)", row[0], row[1].substr(2, 4), row[1].substr(6),
                                              row[2] == "R_386_JUMP_SLOT" ? "R_386_JMP_SLOT" : row[2]));
        }
        const words lines = all_lines(zq.select_mode(fmt_string("elf/relocation table %s", table)));
        EXPECT_THAT(words(lines.begin() + 1, lines.end()), ElementsAreArray(expected));
    }
}

TEST(elf, has_table_pages_only_for_the_files_whose_tables_it_knows) {
    scenario big_endian(large_screen);
    open(big_endian, read_file(powerpc_library));
    EXPECT_TRUE(big_endian.press(key_f6).shows("elf/symbol table .dynsym ("));
    EXPECT_TRUE(big_endian.lacks("elf/relocation table"));
}

TEST(elf, warns_that_it_cannot_disassemble_x86_64) {
    scenario zq(large_screen);
    // Not done through open, which would press Enter on the very box that is checked.
    zq.dir.write("file", elf64_program());
    EXPECT_TRUE(zq.start({"file"}).box_says("No disassembler for unknown machine type 003e!"));
    EXPECT_TRUE(zq.press({key_enter, key_f6}).lacks("elf/symbol table"));
    zq.press(key_esc).select_mode("elf/image");
    EXPECT_TRUE(zq.shows("; function shape::area(int, int) (global)"));
}

TEST(elf, edits_reach_the_bytes_of_the_field_in_its_order) {
    // The last column holds the bytes as they must lie in the file: little-endian, big-endian, and
    // little-endian with 8 bytes. It contains no zero byte, at which the conversion to std::string
    // would stop.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {elf32_program(), "12345678", "\x78\x56\x34\x12"},
        {read_file(powerpc_library), "12345678", "\x12\x34\x56\x78"},
        {elf64_program(), "123456789abcdef1", "\xf1\xde\xbc\x9a\x78\x56\x34\x12"},
    };
    constexpr std::size_t entry_field = 0x18;
    constexpr int lines_to_entry = 10;
    // Taken by value, as the replace below turns the sample into the expected file.
    for (auto [bytes, digits, stored] : cases) {
        scenario zq;
        open(zq, bytes);
        zq.select_mode("elf/header").press(key_f4).press(key_down, lines_to_entry).type(digits).press(key_f2);
        EXPECT_TRUE(file_is(zq, bytes.replace(entry_field, stored.size(), stored)));
    }
}

TEST(elf, analyses_a_program_from_its_entry_point_and_symbols) {
    scenario zq(large_screen);
    open(zq, elf32_program());
    zq.select_mode("elf/image");
    for (const char* text : {";  section 2 <.text>", ";  virtual address  08048100", ";  executable entry point",
                             "entrypoint:", "call    helper", "; function helper (local)", "mov     [counter], ecx",
                             "; function shape::area(int, int) (global)", "_ZN5shape4areaEii:", "imul    eax, edx",
                             "odd_name:", ";  end of section <.text>", "; data object greeting, size 6 (global)"})
        EXPECT_TRUE(zq.shows(text));
    EXPECT_TRUE(zq.lacks("answer"));
}

TEST(elf, analyses_an_object_file_at_made_up_addresses) {
    scenario zq(large_screen);
    open(zq, elf32_object());
    zq.select_mode("elf/image");
    for (const char* text : {";  virtual address  10000000", "call    helper", ";  virtual address  10100000"})
        EXPECT_TRUE(zq.shows(text));
}

TEST(elf, calls_in_an_object_file_lead_to_their_targets_and_an_edit_stores_no_relocated_byte) {
    scenario zq(large_screen);
    std::string bytes = elf32_calling_object();
    open(zq, bytes);
    EXPECT_TRUE(zq.select_mode("elf/image").shows("call    distant"));

    zq.press(key_f4).press(key_f5).type("0x10000000\n").press(key_ctrl_a).type("jmp distant\n").press(key_enter);
    EXPECT_TRUE(zq.press(key_f2).lacks("call    distant"));
    // call and jmp with a 32-bit displacement differ in the opcode alone, e8 against e9. The four
    // bytes behind it must stay as they were in the file, although the listing shows a resolved
    // target.
    bytes.at(bytes.find('\xe8')) = '\xe9';
    EXPECT_TRUE(file_is(zq, bytes));
}

TEST(elf, a_call_to_another_file_does_not_derail_the_listing_of_an_object_file) {
    scenario zq(large_screen);
    open(zq, assembled_fixture("elf_calls.asm", {"-felf32", "-DEXTERNAL"}));
    EXPECT_TRUE(zq.select_mode("elf/image").shows("call    10000006h"));
    EXPECT_TRUE(zq.shows("mov     eax, [data_10200004]"));
}

TEST(elf, analyses_the_example) {
    scenario zq(large_screen);
    open(zq, read_file(build_path("examples/primes")));
    EXPECT_TRUE(zq.select_mode("elf/image").shows("call    list_primes"));
    EXPECT_TRUE(zq.shows("strz_The_small_primes"));
}

TEST(elf, analyses_ia64_code_in_64_bit_files_only) {
    {
        scenario zq(large_screen);
        open(zq, ia64_program());
        EXPECT_TRUE(zq.select_mode("elf/image").shows("sub_4000000000001010:"));
    }
    constexpr std::size_t machine_field = 0x12;
    scenario zq;
    // 50 is the machine number of IA-64. One byte is enough, as the file is little-endian and the
    // upper byte of the field is already 0.
    open(zq, elf32_program().replace(machine_field, 1, 1, 50));
    EXPECT_TRUE(zq.box_says("Intel IA64 cant be used in a 32-Bit ELF."));
}

TEST(elf, keeps_the_analysis_over_a_restart) {
    for (const std::string& bytes : {elf32_program(), ia64_program()}) {
        scenario zq(large_screen);
        open(zq, bytes);
        zq.select_mode("elf/image").type("n").type("renamed\n");
        // The whole window is kept for the comparison, so the position in the listing has to come
        // back after the restart as well.
        const words before = visible_lines(zq);
        EXPECT_TRUE(zq.shows("renamed:"));
        zq.quit();
        EXPECT_EQ(visible_lines(zq.start({"file"}).select_mode("elf/image")), before);
    }
}

} // namespace
} // namespace zq::test
