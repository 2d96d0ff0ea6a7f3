// The real DLLs and the linked fixture, read by us and by objdump.

#include "core/streams/memory_file.h"
#include "formats/common/parsing.h"
#include "formats/pe/pe_analyser.h"
#include "support/analyser/flat_analyser.h"
#include "support/files.h"
#include "support/formats/pe_samples.h"
#include "support/objdump.h"
#include "support/tools.h"

#include <gmock/gmock.h>
#include <map>

namespace zq::test {
namespace {

using lines = std::vector<std::string>;

// Skips leading blanks, accepts a 0x prefix and stops at the first character that is no hex digit,
// so callers may pass the rest of a line. Text without leading digits throws.
std::uint64_t hex(const std::string& digits) {
    return std::stoull(digits, nullptr, 16);
}

// The lines behind the one that begins with `title`, up to the next empty one.
lines paragraph(const lines& all, std::string_view title) {
    // A missing title gives an empty result, not an error, so callers have to check the row count
    // or that something was found.
    auto first = std::ranges::find_if(all, [&](const std::string& line) { return line.starts_with(title); });
    return first == all.end() ? lines{} : lines(first + 1, std::find(first, all.end(), ""));
}

// The members build on one another in the order of declaration: the path gives the image, the
// image the file, the file the parsed headers. Reordering them would read members that are not yet
// initialized.
struct real_dll : testing::TestWithParam<std::string> {
    // A parameter with a leading slash is a full path; other names are looked up in the MinGW
    // runtime directory.
    std::string path = GetParam().starts_with('/') ? GetParam() : mingw_runtime_dir + GetParam();
    std::string image = read_file(path);
    owned<zq_streamfile> file = make<zq_memmap_file>(bytes_of(image));
    zq_pe_shared pe = read_pe(*file, find_new_header_offset(*file));
    // -w keeps a section's flags on the same line as its sizes. Without it the flags would take a
    // row of their own, and check_sections could no longer pair rows with sections.
    lines dump = split_lines(run_tool({"objdump", "-p", "-h", "-w", path}));

    // Takes the first line that begins with the field's name and reads the number behind it as
    // hex. A field that is not there throws, so it can't pass for a zero.
    std::uint64_t dumped(std::string_view field) const {
        for (const std::string& line : dump) {
            if (line.starts_with(field))
                return hex(line.substr(field.size()));
        }
        throw std::runtime_error("objdump shows no " + std::string(field));
    }

    void check_headers() const {
        EXPECT_EQ(static_cast<unsigned>(pe.headers.magic), dumped("Magic"));
        EXPECT_EQ(pe.headers.entry_rva, dumped("AddressOfEntryPoint"));
        EXPECT_EQ(pe.headers.image_base, dumped("ImageBase"));
        EXPECT_TRUE(pe.headers.coff.is_library);
        const lines directories = paragraph(dump, "The Data Directory");
        ASSERT_EQ(directories.size(), pe_directory_count);
        for (std::size_t i = 0; i < pe_directory_count; ++i) {
            // A row reads "Entry", index, RVA, size and description, hence words 2 and 3.
            const lines words = split_words(directories[i]);
            EXPECT_EQ(pe.headers.directories[i].rva, hex(words[2]));
            EXPECT_EQ(pe.headers.directories[i].size, hex(words[3]));
        }
    }

    void check_sections() const {
        const lines rows = paragraph(dump, "Idx Name");
        ASSERT_EQ(pe.headers.section_headers.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]);
            // The columns are index, name, size, VMA, LMA, file offset, alignment and flags.
            const lines words = split_words(rows[i]);
            // A name field has room for eight characters. A longer name is stored as a reference
            // such as "/4", which is accepted if objdump's name has more than eight.
            const image_section& section = pe.headers.sections.sections()[i];
            // objdump looks long names up in the string table.
            EXPECT_TRUE(section.name == words[1] || (section.name.starts_with('/') && words[1].size() > 8));
            EXPECT_EQ(pe.headers.section_headers[i].virtual_size, hex(words[2]));
            EXPECT_EQ(section.start.value(), hex(words[3]));
            EXPECT_EQ(section.offset, hex(words[5]));
            EXPECT_EQ(section.code, rows[i].find("CODE") != std::string::npos);
            EXPECT_EQ(section.writable, rows[i].find("READONLY") == std::string::npos);
        }
    }

    void check_imports() const {
        lines expected;
        std::uint64_t slot = 0;
        for (auto line = dump.begin(); line != dump.end(); ++line) {
            if (!line->starts_with("\tDLL Name: "))
                continue;
            // The descriptor's own row stands two lines above the DLL name, and its last column is
            // the RVA of the first address slot.
            slot = hex(split_words(line[-2]).back());
            // The line after the DLL name holds column titles, so members start two lines down and
            // run to the next empty line. The slot address is counted along, because it is what
            // our side reports: from 7000 the second function is at 7004 with 4-byte pointers and
            // at 7008 with 8-byte ones.
            for (auto member = line + 2; !member->empty(); ++member, slot += pe.headers.pointer_size()) {
                // Word 1 is the hint, in decimal, which our side keeps in ordinal for an import by
                // name. Word 2 is the name.
                const lines words = split_words(*member);
                expected.push_back(fmt_string("%s %x %s %s", split_words(*line).back(), slot, words[1], words[2]));
            }
        }
        lines ours;
        for (const zq_pe_import_function& function : pe.imports.value().functions) {
            ours.push_back(fmt_string("%s %x %d %s", pe.imports->libraries[function.library], function.address,
                                      function.ordinal, function.name.value()));
        }
        // Two empty lists would be equal, so a comparison that found nothing must not pass.
        EXPECT_THAT(ours, testing::Not(testing::IsEmpty()));
        EXPECT_EQ(ours, expected);
    }

    // "[  12] +base[  13] 1ad0 Export RVA" and "[  12] name"
    void check_exports() const {
        // Reads the number behind the first bracket; stoul skips the padding and stops at the
        // closing one.
        const auto index_of = [](const std::string& row) { return std::stoul(row.substr(row.find('[') + 1)); };
        // Maps an index in the address table to "ordinal rva". The first row in the example above
        // gives places[12] = "13 1ad0": the second bracket holds the ordinal, the hex behind the
        // last bracket the RVA.
        std::map<std::size_t, std::string> places;
        for (const std::string& row : paragraph(dump, "Export Address Table --")) {
            places[index_of(row)] =
                fmt_string("%d %x", index_of(row.substr(row.find('+'))), hex(row.substr(row.rfind(']') + 1)));
        }
        lines expected;
        // Joins the two tables by index, so "[  12] name" becomes "13 1ad0 name". The order is
        // that of the name table, and ours has to match it.
        for (const std::string& row : paragraph(dump, "[Ordinal/Name Pointer] Table"))
            expected.push_back(places.at(index_of(row)) + " " + split_words(row).back());
        lines ours;
        for (const zq_pe_export_function& function : pe.exports.value().functions)
            ours.push_back(fmt_string("%d %x %s", function.ordinal, function.rva, function.name.value()));
        EXPECT_THAT(ours, testing::Not(testing::IsEmpty()));
        EXPECT_EQ(ours, expected);
    }
};

// An ASSERT that fails in a helper leaves just that helper, so the later checks still run. Images
// other than PE32 are expected to have no exports.
TEST_P(real_dll, has_the_headers_sections_imports_and_exports_that_objdump_shows) {
    check_headers();
    check_sections();
    check_imports();
    if (pe.headers.is_pe32())
        check_exports();
    else
        EXPECT_FALSE(pe.exports);
}

// Test names may hold only letters, digits and underscores, which paths and DLL names break, so
// the index is used.
INSTANTIATE_TEST_SUITE_P(pe, real_dll,
                         testing::Values(zlib_dll, zlib_dll_64, "libssp-0.dll", "libgcc_s_dw2-1.dll", "libgomp-1.dll",
                                         "libgfortran-5.dll", "libstdc++-6.dll", "adalib/libgnat-12.dll"),
                         [](const auto& dll) { return std::to_string(dll.index); });

// Where objdump and we spell one instruction differently.
std::string our_mnemonic(const std::string& theirs) {
    // The pairs are two names for the same condition, such as jne and jnz. A mnemonic that is not
    // listed, such as mov, is returned as it is.
    static const std::map<std::string, std::string> spellings = {
        {"je", "jz"},       {"jne", "jnz"},       {"jb", "jc"},       {"jae", "jnc"},       {"jbe", "jna"},
        {"jge", "jnl"},     {"jle", "jng"},       {"sete", "setz"},   {"setne", "setnz"},   {"setb", "setc"},
        {"cmove", "cmovz"}, {"cmovne", "cmovnz"}, {"cmovb", "cmovc"}, {"cmovae", "cmovnc"}, {"cmovbe", "cmovna"},
    };
    const auto found = spellings.find(theirs);
    return found == spellings.end() ? theirs : found->second;
}

TEST(pe_analyser, explores_the_instructions_and_calls_that_objdump_finds_in_zlib) {
    const std::string image = read_file(zlib_dll);
    const auto file = make<zq_memmap_file>(bytes_of(image));
    const zq_pe_shared pe = read_pe(*file, find_new_header_offset(*file));
    const auto analyser = make<PEAnalyser>(pe, *file);
    analyser->begin_analysis();
    // Has to finish before the lookups below, which need the labels, explored addresses and cross
    // references it leaves behind.
    finish_analysis(*analyser);

    const auto address_of = [&](const char* label) { return analyser->find_symbol_by_name(label)->location->addr; };
    const Address first = address_of("exp_adler32_z_4");
    const Address last = address_of("exp_compressBound_7");
    int compared = 0;
    // The instruction at the stop address is no longer included, so the range ends right before
    // the last export.
    for (const dumped_instruction& instruction :
         objdump_instructions("objdump", {"-Mintel", fmt_string("--start-address=%d", first.value()),
                                          fmt_string("--stop-address=%d", last.value()), zlib_dll})) {
        const std::string& line = instruction.line;
        SCOPED_TRACE(line);
        const Address at = analyser->make_address(instruction.address);
        const lines& theirs = instruction.words;
        // 66 90 is a two-byte nop, and an operand that ends in +0x0] belongs to a longer filler.
        // Control flow need not reach such bytes, so the analyser may leave them unexplored.
        if (theirs[0] == "nop" || line.find("66 90") != std::string::npos || line.ends_with("+0x0]"))
            continue; // padding
        const instruction_text ours = analyser->disassembly_text(at);
        EXPECT_TRUE(analyser->explored().contains(at));
        EXPECT_EQ(ours.size, instruction.size);
        // Only mnemonics are compared, as operands are spelled too differently.
        EXPECT_EQ(split_words(ours.text)[0], our_mnemonic(theirs[0]));
        // The second word is the target address. The reference is looked up from the target's side
        // and must name this instruction as its source.
        if (theirs[0] == "call" || theirs[0].starts_with('j'))
            EXPECT_TRUE(analyser->xrefs_at(analyser->make_address(hex(theirs[1]))).contains(at));
        ++compared;
    }
    // Guards against a run that passes because nearly everything was skipped or nothing was
    // listed.
    EXPECT_GT(compared, 500);
}

} // namespace
} // namespace zq::test
