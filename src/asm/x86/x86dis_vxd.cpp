#include "asm/x86/x86dis_vxd.h"

#include "asm/x86/vxd_names.h"
#include "core/byte_order.h"

#include <algorithm>

namespace zq {
namespace {

// A service call is "int 20h", the service word and the number of the driver.
constexpr std::array<std::uint8_t, 2> int_20h{0xcd, 0x20};
constexpr std::size_t service_offset = 2;
constexpr std::size_t driver_offset = 4;
constexpr std::uint8_t call_size = 6;

// The top bit of the service word marks a jump to the service rather than a call.
constexpr std::uint16_t service_number_mask = 0x7fff;

std::uint16_t word_at(byte_span code, std::size_t offset) {
    return static_cast<std::uint16_t>(read_int_in_order(code.subspan(offset, x86_word), byte_order::little_endian));
}

x86_operand name_or_number(const char* name, std::uint16_t number) {
    return {.type = name ? X86_OPTYPE_NAME : X86_OPTYPE_IMMEDIATE, .size = x86_word, .value = number, .name = name};
}

} // namespace

x86_instruction& x86dis_vxd::decode_instruction(byte_span code, CpuAddress address) {
    x86_instruction& instruction = x86dis::decode_instruction(code, address);
    if (code.size() < call_size || !std::ranges::equal(code.first(int_20h.size()), int_20h))
        return instruction;

    const std::uint16_t service = word_at(code, service_offset);
    const std::uint16_t driver = word_at(code, driver_offset);
    const vxd_entry* vxd = lookup_vxd(driver);
    instruction.mnemonic = "VxDCall";
    instruction.size = call_size;
    instruction.op[0] = name_or_number(vxd ? vxd->name : nullptr, driver);
    instruction.op[1] =
        name_or_number(vxd ? lookup_vxd_service(*vxd, service & service_number_mask) : nullptr, service);
    return instruction;
}

} // namespace zq
