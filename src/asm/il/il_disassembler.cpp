#include "asm/il/il_disassembler.h"

#include "asm/instruction_text.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"
#include "core/format.h"

namespace zq {
namespace {

using enum il_operand_type;

constexpr instruction_limits limits{.min_length = 1, .max_length = 10, .min_look_back = 120, .look_back_per_line = 24};

// The table lies beyond the bytes we are given, so its count can't be checked. A larger one is taken for data.
constexpr std::uint32_t max_switch_cases = 0xFFFF;

// A token is the number of a metadata table above an index.
constexpr std::uint32_t token_index_mask = 0x00FFFFFF;
constexpr std::uint32_t user_string_tokens = 0x70000000;

std::uint32_t operand_value(il_operand_type type, std::uint32_t raw, std::uint32_t next_address) {
    const auto signed_byte = static_cast<std::uint32_t>(sign_extend(raw, bits_per_byte));
    switch (type) {
    case int8: return signed_byte;
    case short_branch: return next_address + signed_byte;
    case branch: return next_address + raw;
    default: return raw;
    }
}

// Null for the operands that are not shown.
const char* number_format(il_operand_type type) {
    switch (type) {
    case int8:
    case short_index: return " %s0x%x";
    case uint8: return " %s0x%02x";
    case int32:
    case token:
    case string:
    case short_branch:
    case branch: return " %s0x%08x";
    default: return nullptr;
    }
}

} // namespace

il_instruction& ILDisassembler::decode_instruction(byte_span code, CpuAddress address) {
    il_instruction& instruction = fresh_record();
    if (code.empty())
        return instruction;
    instruction.size = 1;
    instruction.value = code[0];

    const bool prefixed = code[0] == il_prefix && code.size() > 1;
    const il_opcode_entry& entry = prefixed ? il_prefixed_opcode(code[1]) : il_opcode(code[0]);
    const std::uint32_t opcode_size = prefixed ? 2 : 1;
    const std::uint32_t operand_size = il_operand_size(entry.operand);
    std::uint32_t size = opcode_size + operand_size;
    if (entry.mnemonic.empty() || code.size() < size)
        return instruction;

    const std::uint32_t raw = read_int_in_order(code.subspan(opcode_size, operand_size), byte_order::little_endian);
    if (entry.operand == branch_table) {
        size += raw * il_operand_size(branch);
        const bool code_ends_in_table = code.size() < limits.max_length && code.size() < size;
        if (raw > max_switch_cases || code_ends_in_table)
            return instruction;
    }
    instruction.valid = true;
    instruction.size = size;
    instruction.value = operand_value(entry.operand, raw, address.offset() + size);
    instruction.entry = &entry;
    return instruction;
}

instruction_limits ILDisassembler::length_limits() const {
    return limits;
}

void ILDisassembler::write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                                       std::string_view /*format*/) {
    const il_instruction& instruction = fields_of(record);
    const std::string_view number = highlight_escape(style, highlight_kind::number);
    if (!instruction.valid)
        return fmt_append(out, "db              %s0x%02x", number, instruction.value);

    fmt_append(out, "%-15s", instruction.entry->mnemonic);
    if (const auto text = operand_name(instruction, style))
        out.append(" ").append(*text);
    else if (const char* format = number_format(instruction.entry->operand))
        fmt_append(out, format, number, instruction.value);
    else if (instruction.entry->operand != none)
        out += " [unsupported paramtype]";
}

std::optional<std::string> ILDisassembler::operand_name(const il_instruction& instruction,
                                                        instruction_style style) const {
    const il_operand_type type = instruction.entry->operand;
    const std::uint32_t value = instruction.value;
    if (type == short_branch || type == branch)
        return lookup_symbol(CpuAddress::flat32(value));
    if (type == token && callbacks_.token_text)
        return callbacks_.token_text(value);
    if (type == string && callbacks_.user_string && (value & ~token_index_mask) == user_string_tokens) {
        if (const auto text = callbacks_.user_string(value & token_index_mask))
            return fmt_string("%s\"%s\"", highlight_escape(style, highlight_kind::string), *text);
    }
    return std::nullopt;
}

} // namespace zq
