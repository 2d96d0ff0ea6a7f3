// The disassembler against objdump, over the whole of the opcode maps, and branches at the edges of 64 KiB.

#include "asm/x86/intel_syntax.h"
#include "asm/x86/opcode_sweep.h"
#include "asm/x86/x86asm.h"
#include "asm/x86/x86dis.h"
#include "core/format.h"
#include "support/files.h"
#include "support/objdump.h"
#include "support/tools.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace zq::test {
namespace {

using testing::IsEmpty;

// Each of these takes one intended difference out of a pair of readings.

void expand_int3(intel_instruction&, intel_instruction& theirs) {
    if (theirs.mnemonic == "int3")
        theirs = {theirs.prefix, "int", {{"", "3"}}};
}

void drop_accumulator(intel_instruction& ours, intel_instruction& theirs) {
    if (theirs.operands.size() == 1)
        ours.operands.erase(ours.operands.begin());
}

void drop_operands(intel_instruction&, intel_instruction& theirs) {
    theirs.operands.clear();
}

void spell_size_of_operands(intel_instruction&, intel_instruction& theirs) {
    theirs.mnemonic += (theirs.operands.at(0).size + theirs.operands.at(1).size)[0];
    theirs.operands.clear();
}

void narrow_registers(intel_instruction& ours, intel_instruction& theirs) {
    const auto is_segment = [](const intel_operand& operand) { return operand.text.ends_with('s'); };
    if (ours.mnemonic == "mov" && std::ranges::none_of(ours.operands, is_segment))
        return;
    for (std::size_t i = 0; i < ours.operands.size(); ++i) {
        if (theirs.operands.at(i).text == "e" + ours.operands[i].text)
            theirs.operands[i] = ours.operands[i];
    }
}

void drop_memory_size(intel_instruction& ours, intel_instruction& theirs) {
    ours.operands.back().size = theirs.operands.at(ours.operands.size() - 1).size = "";
}

void drop_size_they_lack(intel_instruction& ours, intel_instruction& theirs) {
    if (theirs.operands.at(0).size.empty() && theirs.operands.at(1).size.empty())
        ours.operands[0].size = ours.operands[1].size = "";
}

void drop_lone_size_letter(intel_instruction& ours, intel_instruction& theirs) {
    auto [shorter, longer] =
        ours.mnemonic.size() < theirs.mnemonic.size() ? std::tie(ours, theirs) : std::tie(theirs, ours);
    if (longer.mnemonic == shorter.mnemonic + "w" || longer.mnemonic == shorter.mnemonic + "d")
        longer.mnemonic.pop_back();
}

// Where we differ from objdump on purpose. First the spellings, objdump's on the left; a condition goes with j, set
// and cmov alike.
const std::map<std::string, std::string> spellings{
    {"b", "c"},
    {"ae", "nc"},
    {"e", "z"},
    {"ne", "nz"},
    {"be", "na"},
    {"ge", "nl"},
    {"le", "ng"},
    {"loope", "loopz"},
    {"loopne", "loopnz"},
    {"jecxz", "jcxz"},
    {"cwde", "cbw"},
    {"cdq", "cwd"},
    {"int1", "smi"},
    {"fnclex", "fclex"},
    {"fninit", "finit"},
    {"fnsave", "fsave"},
    {"fnsavew", "fsave"},
    {"fnsaved", "fsave"},
    {"fnstenv", "fstenv"},
    {"fnstenvw", "fstenv"},
    {"fnstenvd", "fstenv"},
    {"fnstcw", "fstcw"},
    {"fnstsw", "fstsw"},
    {"prefetchw", "prefetch"},
    {"prefetchwt1", "prefetch"},
};

// Our second names for an instruction.
const std::map<std::string, std::string> synonyms{
    {"sal", "shl"}, {"jpe", "jp"}, {"jpo", "jnp"}, {"setpe", "setp"}, {"setpo", "setnp"}};

const struct {
    std::string mnemonics; // ours
    void (*level)(intel_instruction& ours, intel_instruction& theirs);
} differences[]{
    // CC is "int 3".
    {"int", expand_int3},
    // We name the accumulator, as Intel's map does.
    {"mul imul div idiv", drop_accumulator},
    // String instructions have no operands; a letter tells their size.
    {"insb insw insd outsb outsw outsd movsb movsw movsd cmpsb cmpsw cmpsd", spell_size_of_operands},
    {"stosb stosw stosd lodsb lodsw lodsd scasb scasw scasd", spell_size_of_operands},
    {"xlat", drop_operands},
    // Selectors and the machine status word are 16 bits wide, in a register too.
    {"mov sldt str smsw lar lsl", narrow_registers},
    // We show no size for the first three, and always a qword for bound.
    {"fbld fbstp invlpg bound", drop_memory_size},
    // objdump shows no size for the accumulator's moves with a direct address.
    {"mov", drop_size_they_lack},
    // objdump adds a size letter after a prefix; we always do for the first row and never for the second.
    {"pushfw pushfd popfw popfd iretw iretd", drop_lone_size_letter},
    {"push pop pusha popa call jmp ret retf enter leave sgdt sidt lgdt lidt fldenv frstor", drop_lone_size_letter},
};

int mod_of(const sweep_case& c) {
    return c.modrm >> 6;
}

int reg_of(const sweep_case& c) {
    return c.modrm >> 3 & 7;
}

bool is_among(const sweep_case& c, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
    return std::ranges::any_of(ranges, [&](auto range) { return c.opcode >= range.first && c.opcode <= range.second; });
}

// What we decode as the processors of our instruction set do, and objdump as later ones do or not at all.
bool has_other_meaning_now(const sweep_case& c) {
    const bool selects_sse = c.prefix == 0x66 || c.prefix == 0xf2 || c.prefix == 0xf3;
    const bool is_mmx = is_among(c, {{0x0f60, 0x0f7f}, {0x0fd0, 0x0fff}});
    return (selects_sse && (is_mmx || is_among(c, {{0x90, 0x90}, {0x0f09, 0x0f09}, {0x0fbc, 0x0fbd}}))) ||
           (c.prefix == 0xf0 && is_among(c, {{0x0f20, 0x0f22}})) ||         // cr8 and up
           is_among(c, {{0xd6, 0xd6}, {0x0fb9, 0x0fb9}}) ||                 // setalc; ud2 without ModRM
           (is_among(c, {{0x8f, 0x8f}, {0xc6, 0xc7}}) && reg_of(c) != 0) || // ModRM.reg is not looked at
           (is_among(c, {{0x0f71, 0x0f73}}) && mod_of(c) != 3);             // ModRM.mod is not looked at
}

// Hint NOPs that later processors gave meanings of their own, in the same length: the bounds of MPX, cldemote, and
// the control-flow protection of F3 0F 1E (endbr32 among it). MPX has no 16-bit addressing, and where it would need
// that, objdump stops at the ModRM byte.
bool has_later_meaning_in_same_length(const sweep_case& c) {
    return is_among(c, {{0x0f1a, 0x0f1b}}) || (c.opcode == 0x0f1c && mod_of(c) != 3 && reg_of(c) == 0) ||
           (c.opcode == 0x0f1e && c.prefix == 0xf3);
}

// What objdump decodes and we do not: undocumented duplicates, the 8087's own, and all after the Pentium Pro and MMX.
bool is_outside_our_set(const sweep_case& c) {
    const bool has_register = mod_of(c) == 3;
    const int reg = reg_of(c);
    switch (c.opcode) {
    case 0x82: return true;
    case 0xf6: return reg == 1;
    case 0x8c:
    case 0x8e: return reg >= 6;
    case 0x62:
    case 0xc4:
    case 0xc5: return has_register;
    case 0xdb: return has_register ? reg == 4 && c.modrm != 0xe2 && c.modrm != 0xe3 : reg == 1;
    case 0xdd: return !has_register && reg == 1;
    case 0xdf: return reg == (has_register ? 0 : 1);
    case 0x0f01: return reg == 5 || (has_register && reg != 4 && reg != 6);
    case 0x0f73: return reg == 3 || reg == 7;
    case 0x0fc7: return reg != 1;
    }
    constexpr std::string_view sse_in_mmx_rows =
        "\xd0\xd4\xd6\xd7\xda\xde\xe0\xe3\xe4\xe6\xe7\xea\xee\xf0\xf4\xf6\xf7\xfb\xff";
    return (c.opcode > 0xff && sse_in_mmx_rows.find(static_cast<char>(c.opcode)) != std::string_view::npos) ||
           is_among(c, {{0x0f05, 0x0f05},
                        {0x0f07, 0x0f07},
                        {0x0f0f, 0x0f18},
                        {0x0f28, 0x0f2f},
                        {0x0f37, 0x0f3a},
                        {0x0f50, 0x0f5f},
                        {0x0f6c, 0x0f6d},
                        {0x0f70, 0x0f70},
                        {0x0f78, 0x0f7d},
                        {0x0fa6, 0x0fa7},
                        {0x0fae, 0x0fae},
                        {0x0fb8, 0x0fb8},
                        {0x0fc2, 0x0fc6}});
}

std::string in_our_spelling(const std::string& mnemonic) {
    for (const std::string start : {"", "j", "set", "cmov"}) {
        if (mnemonic.starts_with(start) && spellings.contains(mnemonic.substr(start.size())))
            return start + spellings.at(mnemonic.substr(start.size()));
    }
    return mnemonic;
}

bool agree(const x86_instruction& record, std::string_view our_text, std::string_view their_text,
           bool is_short_branch) {
    intel_instruction ours = read_intel_syntax(our_text);
    intel_instruction theirs = read_intel_syntax(their_text);
    theirs.mnemonic = in_our_spelling(theirs.mnemonic);
    if (synonyms.contains(ours.mnemonic))
        ours.mnemonic = synonyms.at(ours.mnemonic);
    const std::string word = " " + ours.mnemonic + " ";
    for (const auto& known : differences) {
        if ((" " + known.mnemonics + " ").find(word) != std::string::npos)
            known.level(ours, theirs);
    }
    // With a 16-bit operand size the processor keeps a branch inside 64 KiB, as we do; objdump lets a short one pass.
    if (is_short_branch && record.operand_size == x86_size::bits16 && theirs.operands.size() == 1) {
        for (intel_instruction* side : {&ours, &theirs})
            side->operands[0].text = std::to_string(std::stoul(side->operands[0].text, nullptr, 16) & 0xffff);
    }
    return ours == theirs;
}

struct objdump_line {
    std::size_t length;
    std::string text;
};

// By address; the code starts at `base`.
std::map<std::size_t, objdump_line> objdump_listing(byte_span code, const char* machine, std::uint32_t base = 0) {
    const scratch_dir dir;
    const std::string output =
        run_tool({"objdump", "-D", "-z", "-b", "binary", "-m", machine, "-M", "intel", "--no-show-raw-insn",
                  fmt_string("--adjust-vma=0x%x", base), dir.write("code", code)});
    std::map<std::size_t, objdump_line> lines;
    for (const std::string& line : split_lines(output)) {
        const std::size_t colon = line.find(":\t");
        if (colon == std::string::npos)
            continue;
        const std::size_t offset = std::stoul(line, nullptr, 16);
        if (!lines.empty())
            lines.rbegin()->second.length = offset - lines.rbegin()->first;
        lines.emplace_hint(lines.end(), offset, objdump_line{0, line.substr(colon + 2)});
    }
    return lines;
}

void compare_with_objdump(x86_mode mode, const char* machine) {
    // However far into it objdump reads, it is in step again after this one long "nop".
    const byte_vector padding = from_hex("3e 3e 3e 3e 3e 3e 3e 3e 3e 3e 3e 3e 90");
    constexpr auto style =
        instruction_style::hex_prefix | instruction_style::no_leading_zeros | instruction_style::x86_explicit_size;
    const owned<x86dis> disassembler = make<x86dis>(mode);

    byte_vector image;
    std::vector<std::uint32_t> offsets;
    for (const sweep_case& c : opcode_sweep()) {
        const x86_instruction& ours = disassembler->decode_instruction(c.code, {});
        offsets.push_back(static_cast<std::uint32_t>(image.size()));
        image.insert(image.end(), c.code.begin(), c.code.begin() + (ours.valid ? ours.size : c.head));
        image.insert(image.end(), padding.begin(), padding.end());
    }
    const auto listing = objdump_listing(image, machine);

    std::map<unsigned, std::string> faults; // one for each opcode
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const sweep_case& c = opcode_sweep()[i];
        const x86_instruction& ours = disassembler->decode_instruction(c.code, CpuAddress::flat32(offsets[i]));
        const std::string_view text = disassembler->format_instruction_default(ours, style);
        const objdump_line& theirs = listing.at(offsets[i]);
        const bool is_short_branch = is_among(c, {{0x70, 0x7f}, {0xe0, 0xe3}, {0xeb, 0xeb}});
        const bool is_bad_to_them = theirs.text.find("(bad)") != std::string::npos;
        const bool sound = !ours.valid ? is_bad_to_them || is_outside_our_set(c)
                           : has_later_meaning_in_same_length(c)
                               ? ours.size == theirs.length || is_bad_to_them
                               : has_other_meaning_now(c) ||
                                     (ours.size == theirs.length && agree(ours, text, theirs.text, is_short_branch));
        if (!sound)
            faults.try_emplace(c.opcode, fmt_string("%s: ours \"%s\" (%d bytes), objdump \"%s\" (%d bytes)",
                                                    to_hex(c.code), text, ours.size, theirs.text, theirs.length));
    }
    for (const auto& [opcode, fault] : faults)
        ADD_FAILURE() << fault;
}

// What compilers emit: endbr32 at the start of each function, and the long NOPs as padding. objdump names endbr32
// after a later processor; the boundaries are the same.
TEST(x86_against_objdump, finds_the_hint_nops_of_compilers_as_long_as_it_does) {
    const std::pair<const char*, const char*> cases[]{
        {"f3 0f 1e fb", "repz nop ebx"},
        {"0f 1f 00", "nop dword ptr [eax]"},
        {"0f 1f 40 00", "nop dword ptr [eax+0]"},
        {"0f 1f 44 00 00", "nop dword ptr [eax+eax+0]"},
        {"66 0f 1f 44 00 00", "nop word ptr [eax+eax+0]"},
        {"0f 1f 80 00 00 00 00", "nop dword ptr [eax+0]"},
        {"66 2e 0f 1f 84 00 00 00 00 00", "nop word ptr cs:[eax+eax+0]"},
        {"0f 19 c8", "nop eax"},
    };
    byte_vector image;
    for (const auto& [code, text] : cases) {
        const byte_vector bytes = from_hex(code);
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    image.push_back(0x90); // the last one's end
    const owned<x86dis> disassembler = make<x86dis>(x86_mode32);
    const auto listing = objdump_listing(image, "i386");
    std::size_t offset = 0;
    for (const auto& [code, text] : cases) {
        const x86_instruction& ours = disassembler->decode_instruction(byte_span(image).subspan(offset), {});
        EXPECT_EQ(
            std::string(disassembler->format_instruction(ours, instruction_style::plain, compact_instruction_format)),
            text);
        ASSERT_TRUE(listing.contains(offset)) << code;
        EXPECT_EQ(ours.size, listing.at(offset).length) << code << ": " << listing.at(offset).text;
        offset += ours.size;
    }
}

struct branch_case {
    std::string_view hex;
    std::uint32_t target; // the processor's
};

constexpr std::uint32_t above_64_kib = 0x12340;

std::uint32_t objdump_target(byte_span code, const char* machine, std::uint32_t address) {
    const std::string text = objdump_listing(code, machine, address).at(address).text;
    return static_cast<std::uint32_t>(std::stoul(text.substr(text.rfind(' ')), nullptr, 16));
}

// Decoded at the address, and assembled back at it from the text of the assemble dialog: each candidate leads to the
// same target, in our reading and, where `machine` is given, in objdump's.
void expect_branches(x86_mode mode, std::uint32_t address, std::initializer_list<branch_case> cases,
                     const char* machine = nullptr) {
    const owned<x86dis> disassembler = make<x86dis>(mode);
    const owned<x86asm> assembler = make<x86asm>(mode);
    const auto target_of = [&](byte_span code) {
        return disassembler->decode_instruction(code, CpuAddress::flat32(address)).op[0].value;
    };
    for (const branch_case& expected : cases) {
        const byte_vector code = from_hex(expected.hex);
        EXPECT_EQ(target_of(code), expected.target) << expected.hex;
        if (machine)
            EXPECT_EQ(objdump_target(code, machine, address), expected.target) << expected.hex;

        const x86_instruction& ours = disassembler->decode_instruction(code, CpuAddress::flat32(address));
        const std::string text(disassembler->format_instruction(ours, assembler_style, compact_instruction_format));
        const std::vector<encoding_candidate> candidates = assembler->assemble(text, CpuAddress::flat32(address));
        EXPECT_FALSE(candidates.empty()) << text;
        for (const encoding_candidate& candidate : candidates) {
            EXPECT_EQ(target_of(candidate), expected.target) << text << ": " << to_hex(candidate);
            if (machine)
                EXPECT_EQ(objdump_target(candidate, machine, address), expected.target)
                    << text << ": " << to_hex(candidate);
        }
    }
}

TEST(x86_branches, with_a_16_bit_operand_size_keep_the_low_16_bits_of_their_targets_in_32_bit_code) {
    expect_branches(x86_mode32, above_64_kib,
                    {
                        {"66 e9 00 10", 0x3344},    // jmp
                        {"66 e9 00 f0", 0x1344},    // backwards
                        {"66 e8 00 10", 0x3344},    // call
                        {"66 0f 84 00 10", 0x3345}, // jz
                        {"e9 00 10 00 00", 0x13345},
                        {"e8 01 10 00 00", 0x13346},
                        {"67 e3 10", 0x12353}, // jcxz: the address size only picks cx
                        {"67 e2 10", 0x12353}, // loop
                    },
                    "i386");
    // objdump takes the prefix of the short forms for one without a use.
    expect_branches(x86_mode32, above_64_kib,
                    {{"66 eb 10", 0x2353}, {"66 74 10", 0x2353}, {"66 e2 10", 0x2353}, {"66 e3 10", 0x2353}});
}

TEST(x86_branches, in_16_bit_code_stay_in_the_64_kib_of_the_instruction_itself) {
    expect_branches(x86_mode16, above_64_kib,
                    {
                        {"e9 00 10", 0x13343},
                        {"e9 00 f0", 0x11343},
                        {"e8 00 e0", 0x10343}, // wraps below the start of its 64 KiB
                        {"0f 84 00 10", 0x13344},
                        {"74 10", 0x12352},
                        {"e2 80", 0x122c2},
                        {"e3 10", 0x12352},
                        {"66 e9 00 10 00 00", 0x13346}, // 32-bit
                    },
                    "i8086");
    constexpr std::uint32_t below_64_kib = 0xfffc;
    constexpr std::uint32_t at_the_edge = 0xfffe;
    expect_branches(x86_mode16, below_64_kib, {{"e9 00 10", 0x0fff}, {"66 e9 00 10 00 00", 0x11002}}, "i8086");
    expect_branches(x86_mode16, at_the_edge, {{"e2 f0", 0xfff0}, {"66 e9 00 10 00 00", 0x11004}}, "i8086");
    // objdump lets a short branch pass into the next 64 KiB, and a near one into that of the next instruction.
    expect_branches(x86_mode16, below_64_kib, {{"74 10", 0x000e}, {"e2 10", 0x000e}, {"0f 84 00 10", 0x1000}});
    expect_branches(x86_mode16, at_the_edge, {{"eb 10", 0x0010}, {"e9 00 10", 0x1001}, {"e8 f0 ff", 0xfff1}});
}

// Every relative branch of the maps, bare and with a prefix of either size, over distances at the edges of its reach.
std::vector<byte_vector> every_branch(x86_mode mode) {
    constexpr std::int32_t byte_distances[]{0, 1, 0x10, 0x7f, -0x80, -0x10, -2, -1};
    constexpr std::int32_t word_distances[]{0, 1, 0x10, 0x7fff, -0x8000, -0x10, -3, -1};
    constexpr std::int32_t dword_distances[]{0, 0x10, 0x10000, 0x7fffffff, INT32_MIN, -0x10, -5, -1};
    std::vector<std::string> short_ones{"e0", "e1", "e2", "e3", "eb"};
    std::vector<std::string> near_ones{"e8", "e9"};
    for (unsigned condition = 0; condition < 0x10; ++condition) {
        short_ones.push_back(fmt_string("%02x", 0x70 + condition));
        near_ones.push_back(fmt_string("0f %02x", 0x80 + condition));
    }

    std::vector<byte_vector> codes;
    const auto add = [&](const std::string& head, std::span<const std::int32_t> distances, std::size_t size) {
        for (const std::int32_t distance : distances) {
            byte_vector code = from_hex(head);
            for (std::size_t i = 0; i < size; ++i)
                code.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(distance) >> i * bits_per_byte));
            codes.push_back(std::move(code));
        }
    };
    for (const std::string prefix : {"", "66 ", "67 "}) {
        const bool is_wide = (mode.operand_size == x86_size::bits32) != (prefix == "66 ");
        for (const std::string& opcode : short_ones)
            add(prefix + opcode, byte_distances, x86_byte);
        for (const std::string& opcode : near_ones) {
            if (is_wide)
                add(prefix + opcode, dword_distances, x86_dword);
            else
                add(prefix + opcode, word_distances, x86_word);
        }
    }
    return codes;
}

// objdump's reading of each code alone at the address.
std::vector<dumped_instruction> objdump_each_at(const std::vector<byte_vector>& codes, const char* machine,
                                                std::uint32_t address) {
    constexpr std::size_t padding = 8;
    const scratch_dir dir;
    std::vector<std::string> arguments{
        "-D", "-z", "-b", "binary", "-m", machine, "-M", "intel", fmt_string("--adjust-vma=0x%x", address)};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        byte_vector padded = codes[i];
        padded.insert(padded.end(), padding, std::uint8_t{0x90});
        arguments.push_back(dir.write(std::to_string(i), padded));
    }
    std::vector<dumped_instruction> first_of_each;
    for (dumped_instruction& instruction : objdump_instructions("objdump", arguments)) {
        if (instruction.address == address)
            first_of_each.push_back(std::move(instruction));
    }
    return first_of_each;
}

// Where the processor goes by objdump's reading. With a 16-bit operand size objdump lets a short branch pass beyond
// 64 KiB, in 32-bit code as well (it takes the prefix for one without a use), and in 16-bit code a near one into the
// 64 KiB of the next instruction. The processor keeps the low 16 bits, in 16-bit code in its code segment: that of
// the instruction itself.
std::uint32_t target_by_objdump(const dumped_instruction& theirs, const x86_instruction& ours, x86_mode mode,
                                std::uint32_t address) {
    const auto target = static_cast<std::uint32_t>(std::stoul(theirs.words.back(), nullptr, 16));
    if (ours.operand_size == x86_size::bits32)
        return target;
    const std::uint32_t segment = mode.operand_size == x86_size::bits16 ? address & ~std::uint32_t{0xffff} : 0;
    return segment | (target & 0xffff);
}

// With an address-size prefix loop and jcxz count with the other register, which their text doesn't name. The
// assembler never adds that prefix, so such a text comes back without it, or, where only the prefix reaches, not at
// all.
bool is_counting_branch_with_address_size_prefix(byte_span code) {
    constexpr std::uint8_t address_size_prefix = 0x67;
    constexpr std::uint8_t first_counting = 0xe0; // loopnz, loopz, loop, jcxz
    constexpr std::uint8_t last_counting = 0xe3;
    return code.size() > 1 && code[0] == address_size_prefix && code[1] >= first_counting && code[1] <= last_counting;
}

// Decoded at the address, the text of the assemble dialog gives candidates that decode to the same text there, and
// objdump finds each of them, and the original, as long as we do and going to the same target.
void expect_every_branch_round_trips(x86_mode mode, const char* machine, std::uint32_t address) {
    const owned<x86dis> disassembler = make<x86dis>(mode);
    const owned<x86asm> assembler = make<x86asm>(mode);
    const CpuAddress at = CpuAddress::flat32(address);
    const auto text_of = [&](byte_span code) {
        return std::string(disassembler->format_instruction(disassembler->decode_instruction(code, at), assembler_style,
                                                            compact_instruction_format));
    };

    std::vector<std::string> faults;
    std::vector<byte_vector> codes = every_branch(mode);
    for (std::size_t i = 0, originals = codes.size(); i < originals; ++i) {
        const std::string text = text_of(codes[i]);
        const std::vector<encoding_candidate> candidates = assembler->assemble(text, at);
        if (candidates.empty() && !is_counting_branch_with_address_size_prefix(codes[i]))
            faults.push_back(fmt_string("%s: %s: %s", to_hex(codes[i]), text, assembler->error_text()));
        for (const encoding_candidate& candidate : candidates) {
            if (text_of(candidate) != text)
                faults.push_back(fmt_string("%s: %s came back as %s", to_hex(candidate), text, text_of(candidate)));
            codes.push_back(candidate);
        }
    }

    const std::vector<dumped_instruction> listing = objdump_each_at(codes, machine, address);
    ASSERT_EQ(listing.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const x86_instruction& ours = disassembler->decode_instruction(codes[i], at);
        if (ours.size != listing[i].size || ours.op[0].value != target_by_objdump(listing[i], ours, mode, address))
            faults.push_back(fmt_string("%s: ours %s (%d bytes), objdump %s", to_hex(codes[i]), text_of(codes[i]),
                                        ours.size, listing[i].line));
    }
    EXPECT_THAT(faults, IsEmpty()) << "at " << address;
}

TEST(x86_branches, decode_and_assemble_back_at_the_edges_of_64_kib) {
    for (const std::uint32_t address : {0x0U, 0xfffcU, 0xfffeU, above_64_kib}) {
        expect_every_branch_round_trips(x86_mode16, "i8086", address);
        expect_every_branch_round_trips(x86_mode32, "i386", address);
    }
}

TEST(x86_against_objdump, agrees_on_16_bit_code) {
    compare_with_objdump(x86_mode16, "i8086");
}

TEST(x86_against_objdump, agrees_on_32_bit_code) {
    compare_with_objdump(x86_mode32, "i386");
}

} // namespace
} // namespace zq::test
