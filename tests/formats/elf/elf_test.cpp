/*
 * Builds small ELF images in memory and checks what the parser, the relocation layer, the analyser
 * and the viewer pages make of them. elf_with lays out header, data and section headers, parsed
 * runs the parser over such bytes, and the tests compare addresses, relocated bytes, symbols or
 * screen text with expected values. The parsed record and the file are separate objects, so tests
 * that also read content make a second file from the same bytes. Later tests bound the work on
 * huge or overlapping tables and put damaged samples through the whole viewer.
 */
#include "core/streams/memory_file.h"
#include "formats/elf/elf.h"
#include "formats/elf/elf_analyser.h"
#include "formats/elf/elf_relocations.h"
#include "support/files.h"
#include "support/formats/elf_samples.h"
#include "support/formats/format_tour.h"
#include "support/formats/patched.h"
#include "viewers/format_group.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::ElementsAre;
using type = elf_section_type;

constexpr screen_size small_screen{60, 12};
constexpr std::uint32_t header_size = 0x34;
constexpr std::uint32_t section_header_size = 40;
constexpr std::uint32_t symbol_size = 16;
constexpr std::uint32_t executable = 4;

std::string dwords(std::initializer_list<std::uint64_t> values) {
    std::string bytes;
    for (const std::uint64_t value : values) {
        byte_vector field(dword_field);
        write_int_in_order(field, value, byte_order::little_endian);
        bytes += text_of(field);
    }
    return bytes;
}

// An i386 program with `data` behind its header, and these sections behind the empty one.
std::string elf_with(const std::string& data, const std::vector<elf_section>& sections) {
    std::string bytes(text_of(from_hex("7f454c46 01010100 00000000 00000000 0200 0300")));
    // Some of these dwords pack two 16-bit header fields. header_size is the header's own size
    // with a zero program header size above it, section_header_size << 16 is the size of a section
    // header above zero program headers, and the last is the section count, empty one included,
    // with name table index 0. The section headers start right behind `data`.
    bytes += dwords(
        {1, 0x1000, 0, header_size + data.size(), 0, header_size, section_header_size << 16, sections.size() + 1});
    bytes += data + std::string(section_header_size, '\0');
    for (const elf_section& section : sections) {
        bytes += dwords({0, static_cast<std::uint32_t>(section.type), section.flags, section.address, section.offset,
                         section.size, section.link, section.info, 0, 0});
    }
    return bytes;
}

// The file is gone once this returns, so a caller that needs its bytes keeps the string and maps
// it again.
zq_elf_shared parsed(const std::string& bytes) {
    return read_elf(*make<zq_memmap_file>(bytes_of(bytes)));
}

// Free addresses are handed out in steps of 0x100000 from 0x10000000. The second section covers
// 0x10100000 to 0x10300000, where the sixth already sits by its own address, so the fourth goes to
// 0x10400000. The nobits section stays at 0 although a table names it.
TEST(elf_file, gives_relocated_sections_free_addresses) {
    std::vector<elf_section> sections{
        {.type = type::progbits, .size = 0x10},
        {.type = type::progbits, .size = 0x200000},
        {.type = type::progbits, .size = 0xf0000000}, // fits nowhere
        {.type = type::progbits, .size = 0x10},
        {.type = type::nobits, .size = 0x10},
        {.type = type::progbits, .address = 0x10300000, .size = 1},
        {.type = type::progbits, .size = 0x10}, // not relocated
    };
    // Target 999 names no section at all and must do no harm.
    for (const std::uint32_t target : {1, 2, 3, 4, 5, 6, 999})
        sections.push_back({.type = target == 2 ? type::rela : type::rel, .info = target});

    std::vector<std::uint64_t> addresses;
    for (const elf_section& section : parsed(elf_with("", sections)).section_headers)
        addresses.push_back(section.address);
    // Drops the headers of the relocation tables, which leaves the empty section and the seven
    // listed above.
    addresses.resize(8);
    EXPECT_THAT(addresses, ElementsAre(0, 0x10000000, 0x10100000, 0, 0x10400000, 0, 0x10300000, 0));
}

// Both sections claim 0x1000 to 0x1010, but only the second has bytes in the file. The lookup has
// to reach its offset 8 and not stop at the thread-local one listed first.
TEST(elf_file, thread_local_zeros_do_not_hide_the_section_that_shares_their_address) {
    constexpr std::uint32_t thread_local_flag = 0x400;
    const zq_elf_shared elf =
        parsed(elf_with("", {{.type = type::nobits, .flags = thread_local_flag, .address = 0x1000, .size = 16},
                             {.type = type::progbits, .address = 0x1000, .offset = 8, .size = 16}}));
    EXPECT_EQ(elf.sections.offset_of(elf.address_of(0x1000)), 8U);
}

// What the layer shows of an object file's only section, which holds the addends 0x10 and 0x20 and gets the address
// 0x10000000. Symbol 1 lies 4 bytes into it, symbol 2 is undefined, and symbol 3 lies just behind the table.
std::string relocated(type table_type, const std::string& table) {
    constexpr std::size_t file_type_field = 0x10;
    constexpr std::uint32_t symbols = header_size + 8;
    // Behind the two addends come four symbols of name, value, size and a last dword whose upper
    // half is the section index, so 0x10000 means section 1. The symtab header covers three of
    // them, which leaves the fourth with valid content but out of bounds.
    const std::string data = dwords({0x10, 0x20, 0, 0, 0, 0, 0, 4, 0, 0x10000, 0, 0, 0, 0, 0, 4, 0, 0x10000});
    const std::vector<elf_section> sections{
        {.type = type::progbits, .offset = header_size, .size = 8},
        {.type = type::symtab, .offset = symbols, .size = 3 * symbol_size},
        {.type = table_type, .offset = header_size + data.size(), .size = table.size(), .link = 2, .info = 1},
    };
    // elf_with writes file type 2, a linked program. Type 1 marks the object file that this test
    // is about.
    const std::string bytes = patched(elf_with(data + table, sections), file_type_field, "01");
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    return std::string(text_of(elf_read_relocations(*file, parsed(bytes))->bytes_at(header_size, 8)));
}

TEST(elf_relocations, a_site_reads_as_symbol_plus_addend_or_else_as_on_disk) {
    // An info of 0x102 is symbol 1 with type 2, relative to the site: 0x10000004 + 0x10 -
    // 0x10000000 = 0x14. 0x101 is the absolute type 1: 0x10000004 + 0x20 = 0x10000024.
    EXPECT_EQ(relocated(type::rel, dwords({0, 0x102, 4, 0x101})), dwords({0x14, 0x10000024}));
    // Here the addend comes from the record and the one in the section is ignored: 0x10000004 + 1,
    // and 0x10000004 - 4 - 0x10000004 = -4.
    EXPECT_EQ(relocated(type::rela, dwords({0, 0x101, 1, 4, 0x102, 0xfffffffc})), dwords({0x10000005, 0xfffffffc}));

    // Each table breaks one condition only. The site at 5 would need bytes 5 to 8, and the last
    // byte of the section is 7.
    const std::pair<const char*, std::string> unresolved[] = {
        {"another type", dwords({0, 0x104})},
        {"an undefined symbol", dwords({0, 0x201})},
        {"a symbol outside the table", dwords({0, 0x301})},
        {"a site that leaves the section", dwords({5, 0x101})},
    };
    for (const auto& [what, table] : unresolved)
        EXPECT_EQ(relocated(type::rel, table), dwords({0x10, 0x20})) << what;
}

TEST(elf_relocations, an_object_file_reads_as_ld_links_it_at_the_same_addresses) {
    const auto loaded_bytes = [](zq_streamfile& file, const zq_elf_shared& elf) {
        std::map<std::string, byte_vector> by_name;
        for (const image_section& section : elf.sections.sections())
            by_name[section.name] = file.bytes_at(section.offset, section.file_size);
        return by_name;
    };
    const std::string object = elf32_calling_object();
    const auto object_file = make<zq_memmap_file>(bytes_of(object));
    // The linker gets the same addresses that the parser gives to the object's sections, 0x100000
    // apart. With others the absolute targets would differ.
    const std::string program =
        elf32_linked(object, {"-Ttext=0x10000000", "--section-start=.far=0x10100000", "-Tdata=0x10200000"});
    const auto program_file = make<zq_memmap_file>(bytes_of(program));

    const auto expected = loaded_bytes(*program_file, parsed(program));
    ASSERT_EQ(expected.size(), 3U);
    // Guards the next comparison: if the bytes were equal without relocation, equality with it
    // would prove nothing.
    EXPECT_NE(loaded_bytes(*object_file, parsed(object)), expected);
    EXPECT_EQ(loaded_bytes(*elf_read_relocations(*object_file, parsed(object)), parsed(object)), expected);
    // A linked program gets no layer, so a caller must test the result before using it.
    EXPECT_FALSE(elf_read_relocations(*program_file, parsed(program)));
}

// The input is just the magic and class byte 3, which is neither 32 nor 64 bit, so the image page
// is missing.
TEST(elf_file, an_unknown_class_gets_only_the_header_pages) {
    running_ui ui;
    EXPECT_THAT(tour_format(ui, elf_init, "\177ELF\3"),
                ElementsAre("elf/header", "elf/section headers", "elf/program headers"));
}

zq_format_group& show_elf(running_ui& ui, zq_streamfile& file) {
    // Being static, the array outlives the call, so a list that merely refers to it stays valid.
    static constexpr view_factory formats[] = {elf_init};
    return ui.show<zq_format_group>(ui.root().get_bounds(), viewer_group_options, viewer_group_name, file,
                                    view_factory_list(formats));
}

TEST(elf_file, thousands_of_tables_do_not_each_get_a_page) {
    const std::string bytes = elf_with("", std::vector<elf_section>(5000, {.type = type::rel}));
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    running_ui ui(small_screen);
    // Three fixed pages and no more than 500 for relocation tables, although the file has 5000.
    EXPECT_EQ(show_elf(ui, *file).current_view()->tab_order().size(), 3u + 500u);
}

TEST(elf_file, relocations_with_addends_show_them) {
    const std::string bytes =
        elf_with(dwords({0x1234, 0x0702, 0xfffffffc}), {{.type = type::rela, .offset = header_size, .size = 12}});
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    running_ui ui;
    // The page of the relocation table comes last in the tab order. Its info 0x0702 splits into
    // symbol 7 and type 2.
    ui.root().focus(*show_elf(ui, *file).current_view()->tab_order().back());
    ui.draw();
    EXPECT_EQ(ui.term.row(1), "destofs  symidx addend   type");
    EXPECT_EQ(ui.term.row(2), "00001234 0007   fffffffc 02(ELF_R_386_PC32)");
}

TEST(elf_file, symbols_outside_every_section_leave_no_trace_in_a_64_bit_file) {
    constexpr std::size_t machine_field = 0x12;
    constexpr std::uint64_t absolute_symbol = 42;
    const running_ui ui;
    // Machine 3 is the i386, while the class of the file stays 64-bit.
    const std::string bytes = elf64_program().replace(machine_field, 1, "\3");
    const zq_elf_shared elf = parsed(bytes);
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    const auto analyser = make<ElfAnalyser>(elf, *file);
    analyser->begin_analysis();

    // A symbol value that lies in no section must not become a location. greeting and counter both
    // have one, but only greeting's has bytes behind it.
    EXPECT_EQ(analyser->find_location(elf.address_of(absolute_symbol)), nullptr);
    EXPECT_TRUE(analyser->initialized().contains(analyser->find_symbol_by_name("greeting")->location->addr));
    EXPECT_FALSE(analyser->initialized().contains(analyser->find_symbol_by_name("counter")->location->addr));
}

TEST(elf_file, work_stays_in_proportion_when_all_tables_and_names_overlap) {
    constexpr std::uint32_t symbols = 4000;
    constexpr std::uint32_t tables = 4000;
    std::string data;
    for (std::uint32_t i = 0; i < symbols; ++i)
        data += dwords({i, 0x1000, 0, 0x10012}); // a global function, named by ever later text
    const file_offset names = header_size + data.size();
    // The text holds no zero byte, so each name starts one byte later than the last and finds no
    // terminator inside it.
    for (const std::uint8_t byte : random_bytes(2 * symbols))
        data += static_cast<char>('a' + byte % 26);

    std::vector<elf_section> sections(
        tables, {.type = type::symtab, .offset = header_size, .size = symbols * symbol_size, .link = 1});
    // The first table gives way to the code section that holds address 0x1000 and that the tables,
    // by their link of 1, also use for names. That leaves 3999 tables over the same 4000 symbols,
    // about 16 million readings if nothing limited them.
    sections[0] = {.type = type::progbits, .flags = executable, .address = 0x1000, .offset = names, .size = 16};

    const running_ui ui;
    const std::string bytes = elf_with(data, sections);
    const zq_elf_shared elf = parsed(bytes);
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    const auto analyser = make<ElfAnalyser>(elf, *file);
    analyser->begin_analysis();

    std::size_t comment_bytes = 0;
    for (const std::string& line : analyser->comments_at(elf.address_of(0x1000)))
        comment_bytes += line.size();
    // The file has 232092 bytes: 52 of header, 64000 of symbols, 8000 of names and 4001 section
    // headers of 40. The lower bound shows that names really were collected, the upper one that
    // the output does not grow with tables times symbols.
    EXPECT_GT(comment_bytes, bytes.size());
    EXPECT_LT(comment_bytes, 5 * bytes.size());
}

// The parameter is a function that builds a sample, so the bytes are made inside the test.
class damaged_elf : public testing::TestWithParam<std::string (*)()> {};

INSTANTIATE_TEST_SUITE_P(samples, damaged_elf, testing::Values(elf32_object, elf32_program, ia64_program));

TEST_P(damaged_elf, survives_any_field_at_its_largest_and_any_cut) {
    running_ui ui(small_screen);
    const std::string bytes = GetParam()();
    // The intact sample must reach the image page, or its damaged copies would exercise little
    // code.
    ASSERT_THAT(tour_format(ui, elf_init, bytes), testing::Contains("elf/image"));

    tour_damaged_copies(ui, elf_init, bytes, 0, bytes.size(), "\xff\xff\xff\xff");
    // A string of zeros needs an explicit length, as a plain literal would end at the first one.
    tour_damaged_copies(ui, elf_init, bytes, 0, header_size + 12, std::string(2, '\0'));
    // Starting at 4 keeps the magic in each cut. A step of 19 is no multiple of a field size, so
    // the cuts fall at varying places within the fields.
    for (std::size_t size = 4; size < bytes.size(); size += 19)
        EXPECT_THAT(tour_format(ui, elf_init, bytes.substr(0, size)), testing::Contains("elf/header")) << size;
}

} // namespace
} // namespace zq::test
