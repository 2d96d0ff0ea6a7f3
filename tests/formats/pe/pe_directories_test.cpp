/*
 * Builds small PE images as strings, damages chosen fields and checks what read_pe makes of them.
 * A typical test patches dwords or whole directory entries, parses the image again and looks at
 * the imports, exports, resources or IL data that come back. Depending on the damage it expects a
 * corrupted flag, an empty optional or a result whose size stays in proportion to the file. The
 * last two tests skip the parsing and hand bytes straight to the IL helpers.
 */
#include "core/streams/memory_file.h"
#include "formats/common/parsing.h"
#include "formats/pe/pe_shared.h"
#include "support/files.h"
#include "support/formats/pe_samples.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::ElementsAre;

zq_pe_shared parse(const std::string& image) {
    const auto file = make<zq_memmap_file>(bytes_of(image));
    return read_pe(*file, find_new_header_offset(*file));
}

// Ordinals and addresses come out in hex, and an import without a name shows "#". A missing import
// directory throws here, through value().
std::vector<std::string> texts_of(const std::optional<pe_imports>& imports) {
    std::vector<std::string> texts;
    for (const zq_pe_import_function& function : imports.value().functions) {
        texts.push_back(fmt_string("%s %s %x at %x", imports->libraries[function.library], function.name.value_or("#"),
                                   function.ordinal, function.address));
    }
    return texts;
}

TEST(pe_imports, reads_thunks_of_either_width_with_or_without_a_lookup_table) {
    const zq_pe_shared narrow = parse(alpha_pe_image());
    // The table slots are 4 bytes wide here and 8 in the wide image, so the second function moves
    // from 444 to 448.
    EXPECT_THAT(texts_of(narrow.imports),
                ElementsAre("a.dll Work 7 at 440", "a.dll # 1234 at 444", "a.dll Work 7 at 460"));
    const zq_pe_shared wide = parse(ia64_pe_image());
    EXPECT_THAT(texts_of(wide.imports),
                ElementsAre("a.dll Work 7 at 440", "a.dll # 1234 at 448", "a.dll Work 7 at 460"));
    EXPECT_FALSE(wide.delay_imports);
}

TEST(pe_imports, takes_delay_imports_as_virtual_addresses_unless_their_attributes_say_otherwise) {
    std::string image = alpha_pe_image();
    const zq_pe_shared pe = parse(image);
    EXPECT_THAT(texts_of(pe.delay_imports), ElementsAre("b.dll Work 7 at 400300"));
    // The descriptor's first dword holds its attributes. With bit 0 set its addresses count as
    // relative to the image base, so the virtual ones around 0x400000 now point far outside this
    // small image.
    patch_dword(image, *pe.delay_imports->offset, 1);
    EXPECT_TRUE(parse(image).delay_imports->corrupted);
}

struct export_directory : testing::Test {
    static constexpr std::size_t function_count = 20, name_count = 24, names = 32, name_indexes = 36;

    std::string image = pe_library();
    // Parsed before a test patches anything, so field() keeps finding the directory however broken
    // the image gets. It must stay declared behind image.
    const zq_pe_shared original = parse(image);

    std::size_t field(std::size_t offset) const { return *original.exports->offset + offset; }
};

TEST_F(export_directory, may_have_no_names_and_a_size_that_leaves_its_tables_out) {
    for (const std::size_t unused : {name_count, names, name_indexes})
        patch_dword(image, field(unused), 0);
    // 40 bytes cover just the fixed part of the directory; the address table and the DLL name lie
    // behind it and must still be read.
    patch_pe_directory(image, 0, original.headers.directories[0].rva, 40);
    const pe_exports exports = *parse(image).exports;
    EXPECT_FALSE(exports.corrupted);
    EXPECT_EQ(exports.dll_name, "library.dll");
    ASSERT_EQ(exports.functions.size(), 2);
    EXPECT_EQ(exports.functions[0].ordinal, 5);
    EXPECT_FALSE(exports.functions[0].name);
}

TEST_F(export_directory, gives_no_address_to_a_name_beyond_its_functions) {
    // The name table still has its one entry, whose index now points past an empty address table.
    // The name is kept, with 0 for its address.
    patch_dword(image, field(function_count), 0);
    const pe_exports exports = *parse(image).exports;
    ASSERT_EQ(exports.functions.size(), 1);
    EXPECT_EQ(exports.functions[0].name, "greet");
    EXPECT_EQ(exports.functions[0].rva, 0);
}

TEST_F(export_directory, is_corrupted_when_a_count_exceeds_the_file) {
    for (const std::size_t count : {function_count, name_count}) {
        std::string lying = image;
        patch_dword(lying, field(count), 0xffffffff);
        EXPECT_TRUE(parse(lying).exports->corrupted);
    }
}

// The small image, with dwords appended to its last section.
struct grown_image : testing::Test {
    static constexpr std::size_t data_rva = 0x400, data_size_field = 0x130;

    std::string image = alpha_pe_image();

    // Returns where the first new dword lies. In this section file offset and RVA are equal, so
    // the old image size serves as both. append({1, 2}, 3) adds 24 bytes. The section's size field
    // is patched each time, or the new data would lie outside the section.
    std::uint32_t append(std::initializer_list<std::uint32_t> dwords, int times = 1) {
        const std::size_t rva = image.size();
        for (int i = 0; i < times; ++i) {
            for (const std::uint32_t dword : dwords) {
                image.append(dword_field, '\0');
                patch_dword(image, image.size() - dword_field, dword);
            }
        }
        patch_dword(image, data_size_field, image.size() - data_rva);
        return rva;
    }
};

TEST_F(grown_image, thousands_of_libraries_that_share_one_table_yield_no_more_than_the_file_could_hold) {
    const std::uint32_t name = append({'a'});
    // The high bit marks an import by ordinal, here number 1, so these thunks need no names of
    // their own.
    const std::uint32_t thunks = append({0x80000001}, 5000);
    append({0});
    // 5000 descriptors of five dwords, each naming the same 5000 thunks, describe 25 million
    // functions in an image of little more than 120,000 bytes.
    patch_pe_directory(image, 1, append({thunks, 0, 0, name, thunks}, 5000), 20);
    const pe_imports imports = *parse(image).imports;
    EXPECT_TRUE(imports.corrupted);
    EXPECT_GT(imports.functions.size(), 5000);
    EXPECT_LT(imports.functions.size(), image.size() / 2);
}

TEST_F(grown_image, a_table_far_longer_than_any_linker_writes_is_corrupted) {
    const std::uint32_t name = append({'a'});
    const std::uint32_t thunks = append({0x80000001}, 70000);
    append({0}, 70000); // room enough for as many honest entries
    // The second five dwords are the empty descriptor that ends the list. The thunks end properly
    // too, so the length of the table is all that is wrong.
    patch_pe_directory(image, 1, append({thunks, 0, 0, name, thunks, 0, 0, 0, 0, 0}), 20);
    EXPECT_TRUE(parse(image).imports->corrupted);
}

TEST_F(grown_image, thousands_of_exports_that_share_one_long_name_do_not_multiply_it) {
    const std::uint32_t name = append({0x41414141}, 10000);
    const std::uint32_t names = append({name}, 10000);
    // Base 1, no functions and 10000 names, with the name table doubling as the ordinal table.
    // Copying the name of at least 40,000 bytes for each entry would take 400 million bytes.
    patch_pe_directory(image, 0, append({0, 0, 0, name, 1, 0, 10000, 0, names, names}), 40);
    const pe_exports exports = *parse(image).exports;
    EXPECT_TRUE(exports.corrupted);
    EXPECT_LT(exports.functions.size() * exports.functions.at(0).name->size(), 8 * image.size());
}

TEST_F(grown_image, a_resource_directory_that_holds_itself_ends_at_the_third_level) {
    // 1 << 16 puts the single entry into the upper word, the count of entries with an ID. The
    // entry has ID 3, and 0x80000000 means a subdirectory at offset 0, which is this directory
    // again.
    patch_pe_directory(image, 2, append({0, 0, 0, 1 << 16, 3, 0x80000000}), 16);
    const pe_resources resources = *parse(image).resources;
    const pe_resource_entry& deepest = resources.types.at(0).children.at(0).children.at(0);
    EXPECT_EQ(deepest.announced_children, 1);
    EXPECT_TRUE(deepest.children.empty());
}

TEST_F(grown_image, a_resource_directory_that_holds_itself_thousands_of_times_is_corrupted) {
    // Both counts are 65535, more than the 5000 entries that follow. As each entry leads back to
    // the start, three levels would make 5000 * 5000 * 5000 nodes.
    patch_pe_directory(image, 2, append({0, 0, 0, 0xffffffff}), 16);
    append({0x80000000, 0x80000000}, 5000);
    EXPECT_TRUE(parse(image).resources->corrupted);
}

// The sanitizers are the judges, also of what is allocated.
TEST(pe_parser, survives_every_cut_and_an_extreme_value_in_every_field) {
    for (const std::string& image : {pe_library(), ia64_pe_image(), dotnet_assembly()}) {
        const std::size_t section_count = parse(image).headers.section_headers.size();
        for (std::size_t offset = 0; offset + dword_field <= image.size(); offset += dword_field) {
            // The cuts keep 1, 5, 9 and so on bytes. Losing the tail can never add section
            // headers.
            EXPECT_LE(parse(image.substr(0, offset + 1)).headers.section_headers.size(), section_count);
            std::string damaged = image;
            // So close to the top of 32 bits that adding 16 or more wraps around to a small
            // number.
            patch_dword(damaged, offset, 0xfffffff0);
            // A header has to lie in the file to be counted, so the file size bounds their number
            // whatever the count field claims.
            EXPECT_LE(parse(damaged).headers.section_headers.size(), image.size() / coff_section_header_size);
        }
    }
}

TEST(pe_il, finds_the_streams_and_user_strings_of_an_assembly) {
    std::string image = dotnet_assembly();
    const zq_pe_il il = parse(image).il.value();
    std::vector<std::string> names;
    for (const zq_il_metadata_entry& stream : il.streams)
        names.push_back(stream.name);
    EXPECT_THAT(names, ElementsAre("#~", "#Strings", "#US", "#GUID", "#Blob"));
    EXPECT_EQ(pe_il_user_string(il, 1), "hello");

    // This dword is the size the header gives for itself. A mismatch yields no IL data at all, not
    // a partial result.
    patch_dword(image, il.header_offset, 0x44);
    EXPECT_FALSE(parse(image).il) << "the header's size disagrees with the directory's";
}

TEST(pe_il, escapes_a_user_string_and_cuts_it_at_the_end_of_the_heap) {
    // The length byte 7f promises 127 bytes, but nine follow: four UTF-16 units and a lone 41,
    // which is dropped.
    const zq_pe_il il{.user_strings = from_hex("7f 2200 1b00 5c00 e400 41")};
    EXPECT_EQ(pe_il_user_string(il, 0), R"(\"\e\\\xe4)");
    EXPECT_EQ(pe_il_user_string(il, il.user_strings.size()), std::nullopt);
}

TEST(pe_il, reads_each_form_of_compressed_integer) {
    // The top bits of the first byte choose the length. In "bfff" they are 10, so two bytes give
    // 14 bits: 0x3f << 8 | 0xff = 0x3fff. In "ef89abcdef" the value is the four bytes behind the
    // first, whose low bits do not count.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"7f", 0x7f},
        {"8080", 0x80},
        {"bfff", 0x3fff},
        {"c0001234", 0x1234},
        {"dfffffff", 0x1fffffff},
        {"ef89abcdef", 0x89abcdef},
        {"f000000000", std::nullopt},
        {"c00012", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [digits, value] : cases) {
        const byte_vector bytes = from_hex(digits);
        byte_reader in(bytes, byte_order::little_endian);
        EXPECT_EQ(read_compressed_uint(in), value) << digits;
        // A value must use up its bytes exactly; after a failure the reader's position is left
        // open.
        EXPECT_TRUE(!value || in.at_end()) << digits;
    }
}

} // namespace
} // namespace zq::test
