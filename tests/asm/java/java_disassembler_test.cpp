/*
 * Checks the Java disassembler against javap on a compiled fixture, then against fixed texts for
 * operands, highlighting and malformed switches. For the comparison, javap's output is reduced to
 * one line per instruction, and the same methods are found in the raw class file and decoded
 * there. Both sides count offsets from the method's start, so listings compare as plain strings.
 * The listing from javap has to come first, because it guides the search for the code.
 */
#include "asm/java/java_disassembler.h"

#include "asm/disassembly_checks.h"
#include "asm/symbol_hook.h"
#include "core/format.h"
#include "core/streams/byte_reader.h"
#include "support/paths.h"

#include <set>

namespace zq::test {
namespace {

using lines = std::vector<std::string>;

// For each method the lines "offset mnemonic targets...", where a switch has its default last.
std::vector<lines> javap_methods(const std::string& class_file) {
    std::vector<lines> methods;
    bool in_switch = false;
    for (const std::string& line : split_lines(run_tool({"javap", "-c", "-p", class_file}))) {
        const lines words = split_at(line, ":");
        if (words == lines{"Code"}) {
            methods.emplace_back();
        } else if (in_switch) {
            // A row such as "1: 28" or "default: 40" adds its target to the line of the switch;
            // the closing brace adds nothing and ends the switch.
            in_switch = words[0] != "}";
            methods.back().back() += in_switch ? ' ' + words[1] : "";
        } else if (line.find(": ") != line.npos && std::isdigit(words[0][0])) {
            // javap calls "wide iload" "iload_w".
            const bool wide = words[1].ends_with("_w") && !words[1].starts_with("ldc") && words[1] != "goto_w";
            const bool branches = words[1].starts_with("if") || words[1].starts_with("goto");
            methods.back().push_back(words[0] + ' ' + words[1].substr(0, words[1].size() - (wide ? 2 : 0)) +
                                     (branches ? ' ' + words[2] : ""));
            in_switch = words[1].ends_with("switch");
        }
    }
    return methods;
}

// Finds the Code attributes by their shape: their length is followed by the two limits and a slightly smaller length.
std::vector<java_code_range> find_methods(byte_span file, const std::vector<lines>& listed) {
    std::vector<java_code_range> methods;
    for (std::uint32_t at = 0; at + 13 < file.size() && methods.size() < listed.size(); ++at) {
        byte_reader reader(file, byte_order::big_endian, at);
        const std::uint32_t attribute_size = reader.u32();
        reader.skip(4);
        const std::uint32_t code_size = reader.u32();
        // stoi reads the offset that starts the last listed line. One is added because the method
        // has to end in a one-byte instruction: "7 return" asks for a code size of 8. With a
        // longer last instruction the method would not be found, and the search would stay on it.
        const std::uint32_t last_offset = std::stoi(listed[methods.size()].back());
        if (code_size == last_offset + 1 && attribute_size > code_size && attribute_size < reader.remaining())
            methods.push_back({at + 12, at + 12 + code_size});
    }
    return methods;
}

lines our_listing(byte_span file, java_code_range method, std::set<std::uint32_t>& switch_alignments) {
    javadis disassembler;
    disassembler.init({.method_at = [&](std::uint32_t) { return method; }});
    lines listing;
    for (std::uint32_t at = method.start; at < method.end;) {
        const byte_span window =
            file.subspan(at, std::min<std::size_t>(method.end - at, disassembler.length_limits().max_length));
        const java_instruction& instruction = disassembler.decode_instruction(window, CpuAddress::flat32(at));
        std::string line = fmt_string("%d %s", at - method.start, instruction.mnemonic);
        for (std::uint32_t i = 0; i < instruction.cases.count; ++i) {
            // Decoding at flat32(at) makes addresses equal to file offsets, so an entry can be
            // read straight from the file. Distances count from the opcode, and unsigned
            // wraparound takes care of backward ones: at offset 8, fffffffc gives 4.
            byte_reader distance(file, byte_order::big_endian, instruction.cases.distance_address(i));
            fmt_append(line, " %d", at + distance.u32() - method.start);
            switch_alignments.insert((at - method.start) % 4);
        }
        if (instruction.operands[0].kind == java_operand_kind::branch_target)
            fmt_append(line, " %d", instruction.operands[0].value - method.start);
        listing.push_back(line);
        at += instruction.size;
    }
    return listing;
}

TEST(java_disassembler, agrees_with_javap_on_boundaries_mnemonics_and_targets) {
    const scratch_dir dir;
    run_tool({"javac", "--release", "8", "-d", dir.path(), source_path("tests/fixtures/Bytecodes.java")});
    const std::string file = dir.read("Bytecodes.class");
    const std::vector<lines> theirs = javap_methods(dir.path("Bytecodes.class"));
    const std::vector<java_code_range> methods = find_methods(bytes_of(file), theirs);
    // find_methods may return fewer methods than were listed, and the loop below compares only
    // those it found, so the count is settled first.
    ASSERT_EQ(methods.size(), 7U);

    std::set<std::uint32_t> switch_alignments;
    for (std::size_t i = 0; i < methods.size(); ++i)
        EXPECT_EQ(our_listing(bytes_of(file), methods[i], switch_alignments), theirs[i]);
    // The operands of a switch are padded to a multiple of 4 from the method's start, so four
    // remainders mean that paddings of 0 to 3 bytes all occurred.
    EXPECT_EQ(switch_alignments.size(), 4U);
}

TEST(java_disassembler, prints_each_kind_of_operand) {
    javadis disassembler;
    disassembler.init({.constant_text = [](std::uint16_t index) { return fmt_string("<#%d>", index); }});
    // Each row is decoded at 0x20, so the distance fffd, which is -3, leads to 1d. The prefix c4
    // widens an index to 16 bits; cut short, as in the last row, it is shown alone as data.
    expect_texts(disassembler, CpuAddress::flat32(0x20), instruction_style::plain,
                 {
                     {"10ff", 2, "bipush          ff"},
                     {"a7fffd", 3, "goto            001d"},
                     {"c800000100", 5, "goto_w          00000120"},
                     {"c415012c", 4, "iload           012c"},
                     {"c484012c03e8", 6, "iinc            012c, 03e8"},
                     {"120a", 2, "ldc             <#10> 0a"},
                     {"c5000702", 4, "multianewarray  <#7> 7, 2"},
                     {"dc", 1, "db              dc"},
                     {"c41501", 1, "db              c4"},
                 });
}

TEST(java_disassembler, highlights_and_names_targets) {
    const scoped_symbol_hook hook([](CpuAddress target) { return fmt_string("loc_%x", target.offset()); });
    // Without init there is no constant_text, so getstatic shows its bare index. The hook names
    // the target of ifeq, 0x20 + 0x10.
    javadis disassembler;
    expect_texts(disassembler, CpuAddress::flat32(0x20), instruction_style::highlight,
                 {{"990010", 3, "ifeq            loc_30"}, {"b20123", 3, R"(getstatic       \@# \@n0123)"}});
}

TEST(java_disassembler, shows_a_switch_with_an_impossible_table_as_data) {
    javadis disassembler;
    // The method covers addresses 1 to 24. Limits 1 and 2 need the opcode, 3 bytes of padding, 12
    // of header and two entries of 4, exactly 24; a third entry would make 28. The later rows have
    // reversed limits, 2^32 entries, a negative count and a count that is cut off.
    disassembler.init({.method_at = [](std::uint32_t) { return java_code_range{1, 25}; }});
    expect_texts(disassembler, CpuAddress::flat32(1), instruction_style::plain,
                 {
                     {"aa000000 00000017 00000001 00000002", 24, "tableswitch     00000018"},
                     {"aa000000 00000017 00000001 00000003", 1, "db              aa"}, // longer than its method
                     {"aa000000 00000017 00000005 00000001", 1, "db              aa"},
                     {"aa000000 00000017 80000000 7fffffff", 1, "db              aa"},
                     {"ab000000 00000017 ffffffff 00000000", 1, "db              ab"},
                     {"ab000000 00000017 00000001 00", 1, "db              ab"},
                 });
}

TEST(java_disassembler, makes_progress_on_any_bytes) {
    javadis disassembler;
    expect_progress_on_any_bytes(disassembler);
}

} // namespace
} // namespace zq::test
