#include "asm/alpha/alpha_disassembler.h"

#include "asm/highlight_escapes.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"
#include "core/format.h"

#include <cstdlib>

namespace zq {
namespace {

using enum alpha_class;

constexpr std::uint32_t word_size = 4;

struct word_field {
    int low;
    int width;

    constexpr std::uint32_t of(std::uint32_t word) const { return word >> low & ((1U << width) - 1); }
    constexpr std::uint32_t sign_extended(std::uint32_t word) const {
        const std::uint32_t sign = 1U << (width - 1);
        return (of(word) ^ sign) - sign;
    }
    constexpr std::uint8_t integer_register(std::uint32_t word) const { return static_cast<std::uint8_t>(of(word)); }
    constexpr std::uint8_t floating_register(std::uint32_t word) const {
        return static_cast<std::uint8_t>(alpha_first_floating_register + of(word));
    }
};

constexpr word_field ra{21, 5}, rb{16, 5}, rc{0, 5}, has_literal{12, 1}, literal{13, 8}, displacement{0, 16},
    branch_distance{0, 21}, jump_hint{0, 14}, pal_function{0, 26};

void decode_operands(alpha_instruction& out, std::uint32_t word, std::uint32_t address) {
    const alpha_class layout = out.entry->layout;
    const bool ra_is_floating = layout == floating_operate || layout == floating_memory ||
                                layout == floating_to_integer || layout == floating_branch;
    if (layout != pal_call)
        out.ra = ra_is_floating ? ra.floating_register(word) : ra.integer_register(word);

    switch (layout) {
    case integer_operate:
        out.rb = has_literal.of(word) ? alpha_literal : rb.integer_register(word);
        out.value = has_literal.of(word) ? literal.of(word) : 0;
        out.rc = rc.integer_register(word);
        break;
    case floating_operate:
        out.rb = rb.floating_register(word);
        out.rc = rc.floating_register(word);
        break;
    case integer_memory:
    case floating_memory:
        out.rb = rb.integer_register(word);
        out.value = displacement.sign_extended(word);
        break;
    case floating_to_integer: out.rc = rc.integer_register(word); break;
    case integer_to_floating: out.rc = rc.floating_register(word); break;
    case integer_branch:
    case floating_branch: out.value = address + word_size + word_size * branch_distance.sign_extended(word); break;
    case jump:
        out.rb = rb.integer_register(word);
        out.value = jump_hint.of(word);
        break;
    case pal_call: out.value = pal_function.of(word); break;
    case data: break;
    }
}

void write_data(std::string& out, const alpha_instruction& instruction, const highlight_escapes& color) {
    constexpr std::string_view leftovers[word_size] = {"", "db         ?", "dw         ?", "db         ? * 3"};
    if (instruction.size < word_size)
        out += leftovers[instruction.size];
    else
        fmt_append(out, "dd         %s0x%08x", color.number, instruction.value);
}

// Follows a comma.
void write_target(std::string& out, std::uint32_t target, const highlight_escapes& color) {
    if (const auto symbol = lookup_symbol(CpuAddress::flat32(target)))
        out.append(color.normal).append(" ").append(*symbol);
    else
        fmt_append(out, " %s0x%x", color.number, target);
}

void write_operands(std::string& out, const alpha_instruction& instruction, const highlight_escapes& color) {
    const std::string_view a = alpha_register_name(instruction.ra), b = alpha_register_name(instruction.rb),
                           c = alpha_register_name(instruction.rc);
    const std::string_view sym = color.symbol, def = color.normal, num = color.number;
    const std::uint32_t value = instruction.value;

    switch (instruction.entry->layout) {
    case integer_operate:
    case floating_operate:
        if (instruction.rb == alpha_literal)
            fmt_append(out, "%s%s,%s %s0x%x%s,%s %s", a, sym, def, num, value, sym, def, c);
        else
            fmt_append(out, "%s%s,%s %s%s,%s %s", a, sym, def, b, sym, def, c);
        break;
    case integer_memory:
    case floating_memory: {
        const auto offset = static_cast<std::int32_t>(value);
        fmt_append(out, "%s%s, [%s%s%s%c%s0x%x%s]", a, sym, def, b, sym, offset < 0 ? '-' : '+', num, std::abs(offset),
                   sym);
        break;
    }
    case floating_to_integer:
    case integer_to_floating: fmt_append(out, "%s%s,%s %s", a, sym, def, c); break;
    case integer_branch:
    case floating_branch:
        fmt_append(out, "%s%s,", a, sym);
        write_target(out, value, color);
        break;
    case jump:
        fmt_append(out, "%s %s(%s%s%s),", a, sym, def, b, sym);
        write_target(out, value, color);
        break;
    case pal_call: fmt_append(out, "%s0x%08x", num, value); break;
    case data: break;
    }
}

} // namespace

alpha_instruction& Alphadis::decode_instruction(byte_span code, CpuAddress address) {
    alpha_instruction& instruction = fresh_record();
    instruction.size = std::min<std::size_t>(code.size(), word_size);
    if (instruction.size < word_size)
        return instruction;

    const std::uint32_t word = read_int_in_order(code.first(word_size), byte_order::little_endian);
    instruction.entry = find_alpha_opcode(word);
    instruction.valid = instruction.entry && instruction.entry->layout != data;
    if (instruction.valid)
        decode_operands(instruction, word, address.offset());
    else
        instruction.value = word;
    return instruction;
}

instruction_limits Alphadis::length_limits() const {
    return {word_size, word_size, word_size, word_size};
}

void Alphadis::write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                                 std::string_view /*format*/) {
    const alpha_instruction& instruction = fields_of(record);
    const highlight_escapes color(style);
    if (!instruction.valid)
        return write_data(out, instruction, color);
    fmt_append(out, "%-10s ", instruction.entry->mnemonic);
    write_operands(out, instruction, color);
}

} // namespace zq
