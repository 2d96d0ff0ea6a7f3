#include "asm/x86/intel_syntax.h"
#include "asm/x86/opcode_sweep.h"
#include "asm/x86/x86asm.h"
#include "asm/x86/x86dis.h"
#include "core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zq::test {
namespace {

constexpr CpuAddress here = CpuAddress::flat32(0x1000);

// The candidates, or the error.
std::string assembled(x86_mode mode, std::string_view text, symbol_resolver resolver = {}, CpuAddress at = here) {
    const owned<x86asm> assembler = make<x86asm>(mode);
    assembler->set_symbol_resolver(std::move(resolver));
    std::string all;
    for (const encoding_candidate& candidate : assembler->assemble(text, at))
        all += (all.empty() ? "" : " | ") + to_hex(candidate);
    return all.empty() ? assembler->error_text() : all;
}

void expect_all(x86_mode mode, std::initializer_list<std::pair<const char*, const char*>> cases, CpuAddress at = here) {
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(assembled(mode, text, {}, at), expected) << text;
}

TEST(x86asm, offers_every_encoding_in_the_order_of_the_maps) {
    expect_all(x86_mode32, {
                               {"mov eax, 1", "b8 01 00 00 00 | c7 c0 01 00 00 00"},
                               {"add eax, 5", "05 05 00 00 00 | 81 c0 05 00 00 00 | 83 c0 05"},
                               {"jmp 1000h", "e9 fb ff ff ff | eb fe"},
                               {"jz 1000h", "74 fe | 0f 84 fa ff ff ff"},
                               {"inc [eax]", "fe 00 | ff 00 | 66 ff 00"},
                               {"mov bl, [1234h]", "8a 1d 34 12 00 00 | 67 8a 1e 34 12"},
                               {"fld single ptr [1234h]", "67 d9 06 34 12 | d9 05 34 12 00 00"},
                               {"call 8:1000h", "9a 00 10 00 00 08 00 | 66 9a 00 10 08 00"},
                               {"int 3", "cc | cd 03"},
                               {"movsw", "66 a5"},
                               {"fnop", "d9 d0"},
                               {"mov eax, cr0", "0f 20 c0"},
                               {"\tenter  010 , 0x0A ", "c8 08 00 0a"},
                               {"re stosb", "f3 aa"},
                               {"repne scasb", "f2 ae"},
                               {"lock inc word ptr fs:[bx]", "66 67 f0 64 ff 07"},
                           });
    expect_all(x86_mode16, {
                               {"add ax, 0ffffh", "05 ff ff | 81 c0 ff ff | 83 c0 ff"},
                               {"movsd", "66 a5"},
                               {"jmp 8:1000h", "ea 00 10 08 00"},
                               {"mov bl, [0fffeh]", "8a 1e fe ff | 67 8a 1d fe ff 00 00"},
                           });
}

TEST(x86asm, a_short_branch_reaches_from_the_end_of_the_whole_instruction) {
    expect_all(x86_mode32, {
                               {"jmp 1081h", "e9 7c 00 00 00 | eb 7f"},
                               {"jmp 1082h", "e9 7d 00 00 00 | 66 eb 7f"},
                               {"jmp 0f82h", "e9 7d ff ff ff | eb 80"},
                               {"jmp 0f81h", "e9 7c ff ff ff"},
                               {"loop 1082h", "66 e2 7f"},
                               {"rep loop 1082h", "f3 e2 7f"},
                               {"rep loop 0f82h", "invalid operand(s)"},
                           });
    expect_all(x86_mode16, {
                               {"jz 9003h", "0f 84 ff 7f"},
                               {"call 0f000h", "e8 fd df"},
                               {"call 11000h", "66 e8 fa ff 00 00"},
                           });
}

// The hint NOPs have one form of their own, 0F 1F /0.
TEST(x86asm, encodes_a_nop_with_an_operand_as_the_long_nop) {
    expect_all(x86_mode32, {
                               {"nop", "90"},
                               {"nop eax", "0f 1f c0"},
                               {"nop dword ptr [eax+eax*1+0]", "0f 1f 04 00"},
                               {"nop word ptr cs:[eax+eax+0]", "66 2e 0f 1f 04 00"},
                               {"nop [ebx+10h]", "0f 1f 43 10 | 66 0f 1f 43 10"},
                               {"repz nop ebx", "f3 0f 1f c3"},
                               {"nop al", "invalid operand(s)"},
                               {"nop 1", "invalid operand(s)"},
                           });
    expect_all(x86_mode16, {{"nop word ptr [bx+si]", "0f 1f 00"}, {"nop eax", "66 0f 1f c0"}});
}

// With a 16-bit operand size the target is cut to 16 bits; a prefix also moves the end of the instruction.
TEST(x86asm, takes_whichever_prefix_lets_a_branch_reach_its_target) {
    expect_all(x86_mode32, {{"loop 0fff3h", "66 e2 f0"}, {"jmp 0fff3h", "e9 ee ff 00 00 | 66 eb f0"}},
               CpuAddress::flat32(0));
    expect_all(x86_mode32,
               {{"loop 0fh", "66 e2 10"},
                {"jcxz 0fh", "66 e3 10"},
                {"loopz 0fh", "66 e1 10"},
                {"jz 0fh", "66 74 10 | 0f 84 0d 00 ff ff"}},
               CpuAddress::flat32(0xfffc));
    // Not for loop, which the prefix would make count with ecx.
    expect_all(x86_mode16,
               {{"loop 7eh", "invalid operand(s)"}, {"jp 7eh", "67 7a 7f"}, {"jz 7eh", "67 74 7f | 0f 84 7e 00"}},
               CpuAddress::flat32(0xfffc));
    expect_all(x86_mode16, {{"loop 0fff0h", "e2 f0"}, {"jmp 10h", "e9 0f 00 | eb 10"}}, CpuAddress::flat32(0xfffe));
}

TEST(x86asm, sums_up_the_terms_of_an_address) {
    expect_all(x86_mode32, {
                               {"lea eax, [eax*2]", "8d 04 00"},
                               {"lea eax, [ebp*2]", "8d 04 6d 00 00 00 00"},
                               {"lea eax, [ecx*9]", "8d 04 c9"},
                               {"lea eax, [eax+ebx+eax]", "8d 04 43"},
                               {"lea eax, [eax+esp]", "8d 04 04"},
                               {"lea eax, [ 8 + ebx*4 - 10h + esi ]", "8d 44 9e f8"},
                               {"lea eax, [si+bp]", "67 8d 02"},
                               {"mov [ebp], eax", "89 45 00"},
                               {"mov eax, [esp] ; a remark", "8b 04 24"},
                           });
}

TEST(x86asm, refuses_an_address_that_cannot_be_encoded_as_written) {
    for (const char* address :
         {"[eax*0]", "[eax*6]",      "[eax*257]",     "[ebx+eax*3]", "[eax*2+ebx*2]", "[eax*2*2]", "[2*eax]",
          "[esp*2]", "[esp+esp]",    "[eax+ebx+ecx]", "[eax-ebx]",   "[bx+si+eax]",   "[bx*2]",    "[si+di]",
          "[ax]",    "[al]",         "[bx+8000h]",    "[eax]+4",     "[bx][si]",      "[eax",      "[]",
          "[eax+]",  "[100000000h]", "xs:[eax]",      "byte [eax]"}) {
        EXPECT_TRUE(make<x86asm>(x86_mode32)->assemble(std::string("mov al, ") + address, here).empty()) << address;
    }
}

TEST(x86asm, says_what_it_does_not_understand) {
    expect_all(x86_mode16, {
                               {"add ax, -1", "invalid operand(s)"},
                               {"mov al, 100h", "invalid operand(s)"},
                               {"mov al, bx", "invalid operand(s)"},
                               {"fld dword ptr [bx]", "invalid operand(s)"},
                               {"mov al, [bx+si+eax]", "unknown symbol '[bx+si+eax]'"},
                               {"push 0FFh", "unknown symbol '0FFh'"},
                               {"jmp 10000h:0", "unknown symbol '10000h:0'"},
                               {"pxor mm0, mm0", "unknown symbol 'mm0'"},
                               {"NOP", "unknown command 'NOP'"},
                               {"movs%c", "unknown command 'movs%c'"},
                               {"", "unknown command ''"},
                           });
}

TEST(x86asm, takes_names_from_the_resolver) {
    const symbol_resolver resolver = [](std::string_view name) {
        return name == "table" ? std::optional<std::uint32_t>(0x2000) : std::nullopt;
    };
    EXPECT_EQ(assembled(x86_mode32, "call table", resolver), "e8 fb 0f 00 00");
    EXPECT_EQ(assembled(x86_mode32, "lea eax, [ebx+table-1]", resolver), "8d 83 ff 1f 00 00");
    EXPECT_EQ(assembled(x86_mode32, "call tables", resolver), "unknown symbol 'tables'");
}

// What is decoded from the sweep is formatted as the assemble dialog does it, and assembled again.
void expect_round_trips(x86_mode mode) {
    constexpr instruction_style readable = instruction_style::hex_prefix | instruction_style::no_leading_zeros;
    const owned<x86dis> disassembler = make<x86dis>(mode);
    const owned<x86asm> assembler = make<x86asm>(mode);
    const auto text_of = [&](byte_span code, instruction_style style) {
        return std::string(disassembler->format_instruction(disassembler->decode_instruction(code, here), style,
                                                            compact_instruction_format));
    };
    const auto meaning = [&](byte_span code) { return read_intel_syntax(text_of(code, readable)); };
    const auto sized_meaning = [&](byte_span code) {
        return read_intel_syntax(text_of(code, readable | instruction_style::x86_explicit_size));
    };

    std::set<std::string> seen;
    for (const sweep_case& c : opcode_sweep()) {
        const x86_instruction& decoded = disassembler->decode_instruction(c.code, here);
        if (!decoded.valid || std::ranges::count(decoded.op, X86_OPTYPE_MMX_REGISTER, &x86_operand::type) > 0)
            continue;
        const std::string text = text_of(c.code, assembler_style);
        if (!seen.insert(text).second)
            continue;

        const intel_instruction original = meaning(c.code);
        const intel_instruction sized_original = sized_meaning(c.code);
        bool found_original = false;
        for (const encoding_candidate& candidate : assembler->assemble(text, here)) {
            ASSERT_EQ(disassembler->decode_instruction(candidate, here).size, candidate.size()) << text;
            ASSERT_TRUE(meaning(candidate) == original)
                << text << " came back as " << text_of(candidate, assembler_style);
            found_original = found_original || sized_meaning(candidate) == sized_original;
        }
        ASSERT_TRUE(found_original) << to_hex(c.code) << ": " << text << ": " << assembler->error_text();
    }
}

TEST(x86asm, every_candidate_for_decoded_16_bit_code_decodes_to_the_same) {
    expect_round_trips(x86_mode16);
}

TEST(x86asm, every_candidate_for_decoded_32_bit_code_decodes_to_the_same) {
    expect_round_trips(x86_mode32);
}

} // namespace
} // namespace zq::test
