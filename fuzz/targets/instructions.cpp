// Each disassembler, and the assembler.

#include "asm/alpha/alpha_disassembler.h"
#include "asm/ia64/ia64_disassembler.h"
#include "asm/il/il_disassembler.h"
#include "asm/java/java_disassembler.h"
#include "asm/symbol_hook.h"
#include "asm/x86/x86asm.h"
#include "asm/x86/x86dis_vxd.h"
#include "core/fatal.h"
#include "core/streams/byte_reader.h"
#include "harness/target.h"
#include "support/files.h"

#include <algorithm>
#include <charconv>

namespace zq::fuzz {
namespace {

// Bounds the work of one run, and is also the length of the random seed.
constexpr std::size_t max_code_size = 64;

// The input is a style and an address of 32 bits each, then the code.
void disassemble(Disassembler& disassembler, std::string_view input) {
    // An input that holds just the two fields passes this test, but leaves no code, so the loop
    // below does not run.
    if (input.size() < 2 * dword_field)
        return;
    byte_reader reader(bytes_of(input), byte_order::little_endian);
    const auto style = static_cast<instruction_style>(reader.u32());
    std::uint32_t address = reader.u32();
    // Even targets get a name and odd ones none, so operands are printed both as symbols and as
    // plain addresses. The hook has to stay in scope for as long as instructions are formatted.
    const scoped_symbol_hook hook(
        [](CpuAddress target) { return target.offset() % 2 == 0 ? std::optional<std::string>("name") : std::nullopt; });

    // Decodes one instruction after another until the bytes run out. Input beyond max_code_size
    // bytes of code is ignored.
    for (byte_span code = bytes_of(input.substr(2 * dword_field, max_code_size)); !code.empty();) {
        const auto record =
            disassembler.copy_instruction(disassembler.decode_instruction(code, CpuAddress::flat32(address)));
        // One decoded record can hold several instructions, so it is formatted until
        // next_in_bundle finds no more. The body runs at least once, which covers processors
        // without bundles.
        do {
            check_invariant(!disassembler.format_instruction_default(*record, style).empty(), "there is a text");
            disassembler.format_instruction(*record, style, compact_instruction_format);
        } while (disassembler.next_in_bundle(*record));

        const std::size_t size = disassembler.instruction_size(*record);
        // A size of zero would leave code unchanged and the loop would not end.
        check_invariant(size > 0, "decoding moves on");
        // The reported size may be larger than what is left, and subspan must not be asked to
        // start beyond the end. With 3 bytes left and a size of 5, this moves on by 3 and the loop
        // ends.
        code = code.subspan(std::min(size, code.size()));
        // Unsigned arithmetic wraps, so code at 0fffffffeh continues at 0 after an instruction of
        // 2 bytes.
        address += static_cast<std::uint32_t>(size);
    }
}

void disassemble_x86(std::string_view input) {
    disassemble(*make<x86dis>(x86_mode16), input);
    disassemble(*make<x86dis_vxd>(x86_mode32), input);
}

template <class Processor> void disassemble_plainly(std::string_view input) {
    disassemble(*make<Processor>(), input);
}

void disassemble_il(std::string_view input) {
    // Serves as both callbacks. As with the symbol hook, odd values have no name, so the fallback
    // text is exercised too.
    const auto name = [](std::uint32_t token) {
        return token % 2 == 0 ? std::optional<std::string>("a") : std::nullopt;
    };
    disassemble(*make<ILDisassembler>(il_callbacks{name, name}), input);
}

void disassemble_java(std::string_view input) {
    disassemble(*make<javadis>(java_callbacks{.constant_text = [](std::uint16_t) { return "constant"; }}), input);
}

input_list code_seeds() {
    // The first 8 bytes are read as style and address, which leaves 56 bytes of code.
    return {std::string(text_of(test::random_bytes(max_code_size)))};
}

// Takes a round trip: text to encodings, each encoding to an instruction, that instruction to
// text, and the text to encodings again. Text that gives no candidates passes without a check.
void assemble_in(x86_mode mode, CpuAddress address, std::string_view text) {
    const auto assembler = make<x86asm>(mode);
    const auto disassembler = make<x86dis>(mode);
    // "here" is the address of the instruction itself, so "jz here" is a branch to its own start.
    // Other names stay unresolved.
    assembler->set_symbol_resolver(
        [&](std::string_view name) { return name == "here" ? std::optional(address.offset()) : std::nullopt; });

    for (const encoding_candidate& code : assembler->assemble(text, address)) {
        const x86_instruction& decoded = disassembler->decode_instruction(code, address);
        check_invariant(decoded.valid && decoded.size == code.size(), "an encoding is one whole instruction");
        const std::string again(disassembler->format_instruction(decoded, assembler_style, compact_instruction_format));
        // The same text may have several encodings, so this one has to be among the candidates but
        // need not be the first.
        check_invariant(std::ranges::count(assembler->assemble(again, address), code) > 0,
                        "its text gives the encoding again: " + again);
    }
}

// The input is the address in hexadecimal on a line of its own, then the instruction. Where branches meet the edge
// of 64 KiB and the other operand size, the address decides the encodings.
void assemble(std::string_view input) {
    constexpr int hexadecimal = 16;
    const std::string_view address_line = take_line(input);
    std::uint32_t offset = 0;
    // from_chars stops at the first character that is no hexadecimal digit, so "1000h" gives 1000h
    // and "0x10" gives 0. An empty line, or a number that needs more than 32 bits, ends the run.
    if (std::from_chars(address_line.data(), address_line.data() + address_line.size(), offset, hexadecimal).ec !=
        std::errc{})
        return;
    assemble_in(x86_mode16, CpuAddress::flat32(offset), input);
    assemble_in(x86_mode32, CpuAddress::flat32(offset), input);
}

input_list assembler_seeds() {
    input_list seeds;
    for (const char* text : {"mov eax, 1", "lock inc word ptr fs:[bx+si+10h]", "lea eax, [8+ebx*4-0x10+esi] ; a remark",
                             "call 8:1000h", "jz here", "repne scasb", "imul ax, [ebp+here], 0ffh", "fadd st, st(1)",
                             "fld single ptr [1234h]", "mov cr0, eax", "shld [esp], ecx, cl", "out dx, al"})
        seeds.push_back(std::string("1000\n") + text);
    // At the edges of 64 KiB, a branch may reach its target only with the other operand size, or not at all.
    for (const char* edge : {"fffe\nloop 0fff0h", "fffd\njmp 10010h", "ffff\njcxz here", "fff0\ncall 0ffffh",
                             "1fffe\njnz 20004h", "fffffffe\njmp here"})
        seeds.emplace_back(edge);
    return seeds;
}

} // namespace

target_list instruction_targets() {
    return {
        {"assembler",
         assemble,
         assembler_seeds,
         {"byte ptr ", "dword ptr ", "es:", "esp", "*8", "0ffffffffh", "80h", "ffff", "0fffeh", "10000h", "here"}},
        {"x86_code", disassemble_x86, code_seeds},
        {"alpha_code", disassemble_plainly<Alphadis>, code_seeds},
        {"ia64_code", disassemble_plainly<IA64Disassembler>, code_seeds},
        {"il_code", disassemble_il, code_seeds},
        {"java_code", disassemble_java, code_seeds},
    };
}

} // namespace zq::fuzz
