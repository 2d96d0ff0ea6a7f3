#include "asm/asm_startup.h"
#include "asm/symbol_hook.h"
#include "asm/x86/opcode_sweep.h"
#include "asm/x86/vxd_names.h"
#include "asm/x86/x86dis_vxd.h"
#include "core/atom.h"
#include "core/format.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

constexpr instruction_style compact = instruction_style::x86_compact_memory;

template <class Kind = x86dis>
std::string disassembled(x86_mode mode, std::string_view hex, instruction_style style = compact,
                         CpuAddress address = {}) {
    const owned<Kind> disassembler = make<Kind>(mode);
    const x86_instruction& instruction = disassembler->decode_instruction(from_hex(hex), address);
    return fmt_string("%d %s", instruction.size,
                      disassembler->format_instruction(instruction, style, compact_instruction_format));
}

TEST(x86dis, writes_operands_in_its_own_style) {
    const struct {
        x86_mode mode;
        const char* code;
        const char* size_and_text;
    } cases[]{
        {x86_mode32, "66 b8 78 56 34 12", "4 mov ax,5678"},
        {x86_mode32, "66 66 40", "3 inc ax"},
        {x86_mode32, "8b 04 25 44 33 22 91", "7 mov eax,[91223344]"},
        {x86_mode32, "8b 45 00", "3 mov eax,[ebp]"},
        {x86_mode32, "8d 04 80", "3 lea eax,[eax*5]"},
        {x86_mode32, "8b 46 f0", "3 mov eax,[esi-00000010]"},
        {x86_mode16, "8b 46 f0", "3 mov ax,[bp-0010]"},
        {x86_mode16, "26 8b 07", "3 mov ax,es:[bx]"},
        {x86_mode16, "c7 06 34 12 78 56", "6 mov word ptr [1234],5678"},
        {x86_mode32, "67 a3 34 92", "4 mov [9234],eax"},
        {x86_mode32, "8c 00", "2 mov word ptr [eax],es"},
        {x86_mode32, "0f b6 00", "3 movzx eax,byte ptr [eax]"},
        {x86_mode32, "0f 6f 00", "3 movq mm0,[eax]"},
        {x86_mode32, "dd 00", "2 fld double ptr [eax]"},
        {x86_mode32, "f7 f1", "2 div eax,ecx"},
        {x86_mode32, "f3 f0 66 a5", "4 lock repz movsw"},
        {x86_mode32, "7a 00", "2 jp 2"},
        {x86_mode32, "0f 8a 00 00 00 00", "6 jpe 6"},
        {x86_mode16, "ea 10 00 34 12", "5 jmp 1234:0010"},
        {x86_mode32, "0f 0f", "1 db 0f"},
        {x86_mode32, "0f 18 00", "1 db 0f"},
        {x86_mode32, "f3 0f 1e fb", "4 repz nop ebx"},
        {x86_mode32, "0f 1f 44 00 00", "5 nop dword ptr [eax*2]"},
        {x86_mode16, "66 0f 1f 84 00 00", "6 nop dword ptr [si]"},
        {x86_mode32, "f0 26 f6 c8 00", "1 db f0"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(disassembled(row.mode, row.code), row.size_and_text);
    EXPECT_EQ(disassembled(x86_mode32, "8b 44 80 00", instruction_style::plain), "4 mov eax,[eax+eax*4+0]");
}

TEST(x86dis, a_16_bit_branch_stays_in_its_64_kib) {
    EXPECT_EQ(disassembled(x86_mode16, "eb 10", compact, CpuAddress::flat32(0x1fff0)), "2 jmp 10002");
    EXPECT_EQ(disassembled(x86_mode16, "e2 f0", compact, CpuAddress::flat32(0xfffe)), "2 loop fff0");
    EXPECT_EQ(disassembled(x86_mode16, "eb 10", compact, CpuAddress::flat32(0xfffe)), "2 jmp 0010");
    EXPECT_EQ(disassembled(x86_mode16, "eb 10", compact, CpuAddress::segmented(0x1234, 0xfffe)), "2 jmp 0010");
    EXPECT_EQ(disassembled(x86_mode16, "e8 00 90", compact, CpuAddress::flat32(0x100)), "3 call 9103");
    EXPECT_EQ(disassembled(x86_mode16, "e9 00 f0", compact, CpuAddress::flat32(0x100)), "3 jmp f103");
    EXPECT_EQ(disassembled(x86_mode32, "66 e9 00 10", compact, CpuAddress::flat32(0x12340)), "4 jmp 3344");
}

TEST(x86dis, highlights_punctuation_and_numbers) {
    EXPECT_EQ(disassembled(x86_mode32, "26 8b 44 88 f0", instruction_style::highlight | assembler_style),
              R"(5 mov eax\@c,\@des\@c:\@d\@c[\@deax+ecx\@c*\@n4\@d\@c-\@n10h\@d\@c]\@d)");
}

TEST(x86dis, offers_targets_and_addresses_to_the_symbol_hook_while_it_is_installed) {
    const CpuAddress address = CpuAddress::segmented(7, 0x100);
    {
        const scoped_symbol_hook hook([](CpuAddress at) { return fmt_string("<%x:%x>", at.segment(), at.offset()); });
        EXPECT_EQ(disassembled(x86_mode16, "eb fe", compact, address), "2 jmp <7:100>");
        EXPECT_EQ(disassembled(x86_mode16, "c6 47 20 30", compact, address), "4 mov byte ptr [bx+<0:20>],<0:30>");
        EXPECT_EQ(disassembled(x86_mode16, "9a 10 00 34 12", compact, address), "5 call <1234:10>");
    }
    EXPECT_EQ(disassembled(x86_mode16, "eb fe", compact, address), "2 jmp 0100");
}

TEST(x86dis, cuts_a_long_symbol_name) {
    const scoped_symbol_hook hook([](CpuAddress) { return std::string(5000, 'x'); });
    EXPECT_EQ(disassembled(x86_mode32, "eb fe"), "2 jmp " + std::string(max_symbol_text, 'x'));
}

// Each piece has a heap block of its own, so that the sanitizer sees any read past its end.
TEST(x86dis, an_instruction_that_is_cut_short_is_one_byte_of_data) {
    for (const x86_mode mode : {x86_mode16, x86_mode32}) {
        const owned<x86dis> disassembler = make<x86dis>(mode);
        for (const sweep_case& c : opcode_sweep()) {
            const std::size_t size = disassembler->decode_instruction(c.code, {}).size;
            for (std::size_t length = 0; length < size; ++length) {
                const x86_instruction& piece =
                    disassembler->decode_instruction(byte_vector(c.code.begin(), c.code.begin() + length), {});
                ASSERT_TRUE(!piece.valid && piece.size == 1) << to_hex(c.code) << " cut to " << length;
            }
        }
    }
}

TEST(x86dis, no_instruction_is_longer_than_15_bytes) {
    const std::string prefixes = "26 26 26 26 26 26 26 26 26 26 26 26 26 26 ";
    EXPECT_EQ(disassembled(x86_mode32, prefixes + "90"), "15 nop");
    EXPECT_EQ(disassembled(x86_mode32, prefixes + "26 90"), "1 db 26");
    EXPECT_EQ(disassembled(x86_mode32, prefixes + "b0 01"), "1 db 26");
}

TEST(x86dis, is_stored_with_its_sizes_and_refuses_unknown_ones) {
    init_asm();
    const auto file = make<zq_mem_file>();
    make<zq_object_stream_bin>(*file)->put_object(make<x86dis_vxd>(x86_mode{x86_size::bits32, x86_size::bits16}).get());
    EXPECT_EQ(to_hex(file->get_buf()), "44 49 53 06 00 00 00 01 00 00 00 00");

    const auto load = [](std::string_view hex) {
        return make<zq_object_stream_bin>(make<zq_mem_file>(from_hex(hex)))->get_object_as<Disassembler>();
    };
    const owned<Disassembler> loaded = load(to_hex(file->get_buf()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->format_instruction_default(loaded->decode_instruction(from_hex("8b 07"), {}), compact),
              "mov     eax, [bx]");
    EXPECT_FALSE(load("44 49 53 01 00 00 00 02 00 00 00 00"));

    done_asm();
    EXPECT_FALSE(atom_exists(x86dis::class_id) || atom_exists(x86dis_vxd::class_id));
}

TEST(x86dis_vxd, names_the_driver_and_the_service_where_it_can) {
    const std::pair<const char*, const char*> cases[]{
        {"cd 20 01 00 01 00", "6 VxDCall VMM,Get_Cur_VM_Handle"},
        {"cd 20 01 80 01 00", "6 VxDCall VMM,Get_Cur_VM_Handle"},
        {"cd 20 bc 01 01 00", "6 VxDCall VMM,Set_Global_Time_Out_Ex"},
        {"cd 20 74 00 40 00", "6 VxDCall IFSMGR,BcsToBcsUpper"},
        {"cd 20 03 80 07 00", "6 VxDCall PAGESWAP,8003"},
        {"cd 20 05 00 09 00", "6 VxDCall REBOOT,5"},
        {"cd 20 00 00 34 12", "6 VxDCall 1234,0"},
        {"cd 20 01 00 01", "2 int 20"},
        {"cd 21 01 00 01 00", "2 int 21"},
    };
    for (const auto& [code, size_and_text] : cases)
        EXPECT_EQ(disassembled<x86dis_vxd>(x86_mode32, code), size_and_text);
}

TEST(x86dis_vxd, every_name_in_the_tables_can_be_found) {
    int drivers = 0;
    for (unsigned number = 0; number <= 0xffff; ++number) {
        if (const vxd_entry* vxd = lookup_vxd(static_cast<std::uint16_t>(number))) {
            ++drivers;
            for (const vxd_service& service : vxd->services)
                EXPECT_STREQ(lookup_vxd_service(*vxd, service.number), service.name);
        }
    }
    EXPECT_EQ(drivers, 71);
}

} // namespace
} // namespace zq::test
