#pragma once
// How a disassembler writes an instruction: number styles, highlight escapes and the stock layouts.

#include "core/flag_set.h"

#include <cstdint>
#include <string_view>

namespace zq {

enum class instruction_style : std::uint32_t {
    plain = 0,
    highlight = 0x80000000,
    hex_prefix = 0x40000000, // 0x1f
    hex_suffix = 0x20000000, // 1fh
    upper_case = 0x10000000,
    no_leading_zeros = 0x08000000,
    decimal = 0x04000000,
    x86_compact_memory = 0x00000002, // [eax*5] for [eax+eax*4+0]
    x86_explicit_size = 0x00000001,  // "dword ptr" even where a register tells the size
};
template <> inline constexpr bool is_flag_set<instruction_style> = true;

// Numbers as the assembler reads them back.
constexpr instruction_style assembler_style = instruction_style::hex_suffix | instruction_style::no_leading_zeros;

enum class highlight_kind : char { normal = 'd', comment = '#', number = 'n', symbol = 'c', string = 's' };

// A highlight escape is this text followed by the letter of its highlight_kind.
constexpr std::string_view highlight_introducer = "\\@";

// Layouts in the language of expand_instruction_format: "rep movsb", "mov     eax, 1" and "mov eax,1".
constexpr std::string_view default_instruction_format = "?p#%p #%n\t%1?2#, %2?3/, %3/#";
constexpr std::string_view compact_instruction_format = "?p#%p #%n?1- %1?2#,%2?3/,%3/#-";

} // namespace zq
