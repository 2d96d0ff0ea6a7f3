/*
 * Checks ILDisassembler against monodis on a freshly compiled assembly, and against fixed texts.
 * monodis supplies the RVA, the code size and a listing of each method; the RVA finds the same
 * body in the extracted text section, which our decoder then walks. Both listings have the form
 * "IL_0012 mnemonic target", so a wrong instruction size shows up as shifted labels.
 */
#include "asm/il/il_disassembler.h"

#include "asm/disassembly_checks.h"
#include "asm/symbol_hook.h"
#include "core/format.h"
#include "support/paths.h"

namespace zq::test {
namespace {

using lines = std::vector<std::string>;

struct listed_method {
    std::uint32_t rva = 0;
    std::uint32_t code_size = 0;
    lines instructions; // "IL_0012 mnemonic", and the target of a branch
};

// Depends on the order of the lines: the one with the RVA opens a method, and the size and the
// instructions go to the method opened last.
std::vector<listed_method> monodis_methods(const std::string& assembly) {
    std::vector<listed_method> methods;
    for (const std::string& line : split_lines(run_tool({"monodis", assembly}))) {
        const lines words = split_at(line, "\t:");
        if (line.find("// Method begins at RVA") != line.npos) {
            methods.push_back({static_cast<std::uint32_t>(std::stoul(words.back(), nullptr, 0))});
        } else if (line.find("// Code size") != line.npos) {
            // The words are "//", "Code", "size" and then the number.
            methods.back().code_size = std::stoul(words[3]);
        } else if (words.size() > 1 && words[0].starts_with("IL_")) {
            // Other operands are dropped, because our_listing keeps just the targets too.
            const bool branches = words.size() == 3 && words[2].starts_with("IL_");
            methods.back().instructions.push_back(words[0] + ' ' + words[1] + (branches ? ' ' + words[2] : ""));
        }
    }
    return methods;
}

lines our_listing(byte_span code) {
    // Writes targets the way monodis does, 0x12 as "IL_0012", so that the last word of our text
    // can be recognized as one below.
    const scoped_symbol_hook hook([](CpuAddress target) { return fmt_string("IL_%04x", target.offset()); });
    ILDisassembler disassembler;
    lines listing;
    for (std::uint32_t at = 0; at < code.size();) {
        const byte_span window = code.subspan(at, std::min(code.size() - at, disassembler.length_limits().max_length));
        const il_instruction& instruction = disassembler.decode_instruction(window, CpuAddress::flat32(at));
        const lines words = split_words(disassembler.format_instruction_default(instruction, instruction_style::plain));
        listing.push_back(
            fmt_string("IL_%04x %s%s", at, words[0], words.back().starts_with("IL_") ? ' ' + words.back() : ""));
        // The loop relies on a size of at least 1, which undecodable bytes have as well: they
        // become one byte of data.
        at += instruction.size;
    }
    return listing;
}

TEST(il_disassembler, agrees_with_monodis_on_boundaries_mnemonics_and_targets) {
    const scratch_dir dir;
    const std::string assembly = dir.path("assembly.exe");
    run_tool({"mcs", "-unsafe", "-out:" + assembly, source_path("tests/fixtures/Assembly.cs")});
    run_tool({"objcopy", "-Obinary", "-j.text", assembly, dir.path("text")});
    const std::string text = dir.read("text");
    constexpr std::uint32_t text_rva = 0x2000;

    const std::vector<listed_method> methods = monodis_methods(assembly);
    // Without this, an empty result from monodis would skip the loop and pass.
    ASSERT_EQ(methods.size(), 7U);
    for (const listed_method& method : methods) {
        // The extracted bytes start at text_rva, so a method at 0x2050 begins at offset 0x50.
        const byte_span body = bytes_of(text).subspan(method.rva - text_rva);
        // The low two bits of the first byte give the kind of header: 2 stands for a single byte,
        // and the other kind takes 12.
        const bool tiny_header = (body[0] & 3) == 2;
        EXPECT_EQ(our_listing(body.subspan(tiny_header ? 1 : 12, method.code_size)), method.instructions);
    }
}

TEST(il_disassembler, prints_each_kind_of_operand) {
    ILDisassembler disassembler;
    // Branches count from the end of the instruction: "2bfe" gives 0x102 - 2 = 0x100 and
    // "38f0ffffff" gives 0x105 - 0x10 = 0xf5. The switch has 0x64 targets, so its size is 1 + 4 +
    // 100 * 4 = 405.
    expect_texts(disassembler, CpuAddress::flat32(0x100), instruction_style::plain,
                 {
                     {"fe01", 2, "ceq            "},
                     {"1fff", 2, "ldc.i4.s        0xffffffff"},
                     {"11c8", 2, "ldloc.s         0xc8"},
                     {"fe1204", 3, "unaligned.      0x04"},
                     {"2bfe", 2, "br.s            0x00000100"},
                     {"38f0ffffff", 5, "br              0x000000f5"},
                     {"2902000011", 5, "calli           0x11000002"},
                     {"fe0802000011", 6, "jmpi            0x11000002"},
                     {"fe090500", 4, "ldarg           [unsupported paramtype]"},
                     {"4564000000 0000000000", 405, "switch          [unsupported paramtype]"},
                     {"45ffffffff 0000000000", 1, "db              0x45"},
                     {"4502000000 00000000", 1, "db              0x45"},
                     {"fe30", 1, "db              0xfe"},
                     {"fe", 1, "db              0xfe"},
                     {"78", 1, "db              0x78"},
                     {"200102", 1, "db              0x20"},
                 });
}

TEST(il_disassembler, names_tokens_and_user_strings) {
    // Names just the even numbers, so that tokens with and without a name are both tried.
    const auto name = [](std::uint32_t number) {
        return number % 2 == 0 ? std::optional(fmt_string("#%x", number)) : std::nullopt;
    };
    ILDisassembler disassembler;
    disassembler.init({name, name});
    // A string is looked up without the top byte, 0x70000010 as 0x10, but a call with its whole
    // token. 0x71000010 stays a number although it is even, as its top byte isn't that of a
    // string.
    expect_texts(disassembler, {}, instruction_style::highlight,
                 {
                     {"7210000070", 5, R"(ldstr           \@s"#10")"},
                     {"7211000070", 5, R"(ldstr           \@n0x70000011)"},
                     {"7210000071", 5, R"(ldstr           \@n0x71000010)"},
                     {"280200000a", 5, "call            #a000002"},
                     {"280300000a", 5, R"(call            \@n0x0a000003)"},
                 });
}

TEST(il_disassembler, makes_progress_on_any_bytes) {
    ILDisassembler disassembler;
    expect_progress_on_any_bytes(disassembler);
}

} // namespace
} // namespace zq::test
