/*
 * Decodes one Java bytecode instruction into the record kept by the base class, and turns such a
 * record into text. decode_instruction hands the bytes to a temporary decoder, which looks up the
 * opcode, reads the operands in order and remembers a failure instead of stopping; what fails
 * becomes a one-byte "db". write_instruction works on the finished record and asks the symbol hook
 * and the constant_text callback for names, so init must run before decoding or writing if the
 * callbacks are to have an effect.
 */
#include "asm/java/java_disassembler.h"

#include "asm/highlight_escapes.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"

#include <utility>

namespace zq {
namespace {

// The longest is a "tableswitch" up to its table: the opcode, three bytes of padding and three integers.
constexpr instruction_limits limits{.min_length = 1, .max_length = 16, .min_look_back = 120, .look_back_per_line = 24};

constexpr std::size_t tab_width = 16;
constexpr int digits_per_byte = 2;

constexpr std::uint8_t byte_size = 1, word_size = 2, int_size = 4;
constexpr std::uint32_t switch_alignment = 4;
constexpr std::uint32_t max_method_size = 0xFFFF;

// Decodes one instruction. Running out of bytes is common here and not worth an exception: reads then give 0.
class decoder {
public:
    decoder(byte_span code, std::uint32_t address, const java_callbacks& callbacks, java_instruction& out)
        : code_(code), address_(address), callbacks_(callbacks), out_(out) {}

    [[nodiscard]] bool decode() {
        wide_ = code_.front() == java_wide_prefix;
        position_ = wide_ ? 1 : 0;
        // Distances count from the opcode, which lies one byte after a "wide" prefix.
        opcode_address_ = address_ + position_;
        const java_opcode_entry& entry = java_opcode(static_cast<std::uint8_t>(read(byte_size)));
        out_.mnemonic = entry.mnemonic;
        // Braces evaluate from left to right, which the operands need because each read moves
        // position_.
        out_.operands = {operand(entry.first), operand(entry.second)};
        out_.size = position_;
        return !entry.mnemonic.empty() && !failed_;
    }

private:
    std::uint32_t read(std::uint8_t size) {
        // position_ moves on even past the end, and failed_ then stays set, so later reads return
        // 0 without touching code_.
        const std::uint32_t start = std::exchange(position_, position_ + size);
        failed_ |= position_ > code_.size();
        return failed_ ? 0 : read_int_in_order(code_.subspan(start, size), byte_order::big_endian);
    }

    std::int32_t read_int() { return static_cast<std::int32_t>(read(int_size)); }

    java_operand number(java_operand_kind kind, std::uint8_t size) { return {kind, size, read(size)}; }

    java_operand target(std::uint8_t size) {
        // Two bytes are sign-extended first: 0xFFFD is -3 and leads from an opcode at 0x100 to
        // 0xFD.
        const std::int32_t distance = size == word_size ? static_cast<std::int16_t>(read(size)) : read_int();
        return {java_operand_kind::branch_target, size, opcode_address_ + static_cast<std::uint32_t>(distance)};
    }

    java_operand operand(java_operand_code code) {
        using enum java_operand_code;
        const std::uint8_t index_size = wide_ ? word_size : byte_size;
        switch (code) {
        case none: break;
        case byte: return number(java_operand_kind::immediate, byte_size);
        case word: return number(java_operand_kind::immediate, word_size);
        case local:
        case increment: return number(java_operand_kind::immediate, index_size);
        case constant: return number(java_operand_kind::constant, index_size);
        case long_constant: return number(java_operand_kind::constant, word_size);
        case branch: return target(wide_ ? int_size : word_size);
        case long_branch: return target(int_size);
        case table_switch:
        case lookup_switch: return switch_operand(code);
        }
        return {};
    }

    // After the padding come the default target and then either the lowest key, the highest key and a distance for
    // each, or a count and that many pairs of key and distance.
    java_operand switch_operand(java_operand_code code) {
        const auto known = callbacks_.method_at ? callbacks_.method_at(address_) : std::nullopt;
        const java_code_range method = known.value_or(java_code_range{});
        // Unsigned wrap-around gives the padding: with method.start 0, address_ 0x11 and position_
        // 1, (0 - 0x12) % 4 is 2, and the table starts at 0x14.
        position_ += (method.start - (address_ + position_)) % switch_alignment;
        const java_operand default_target = target(int_size);

        // 64 bits keep the highest key minus the lowest from overflowing; keys 1 to 3 give a count
        // of 3.
        std::int64_t count = read_int();
        if (code == java_operand_code::table_switch)
            count = read_int() - count + 1;
        const std::uint32_t key_size = code == java_operand_code::lookup_switch ? int_size : 0;
        const std::uint32_t stride = key_size + java_switch_table::distance_size;
        // With three padding bytes and a "tableswitch" of three cases, position_ is 16 and the
        // size 16 + 3 * 4 = 28.
        const std::int64_t size = position_ + count * stride;
        // Fewer than max_length bytes are taken as the end of the code, so the table has to fit; a
        // longer span may stop inside it.
        const bool code_ends_in_table = code_.size() < limits.max_length && std::ssize(code_) < size;
        if (count < 0 || size > max_method_size || address_ + size > method.end || code_ends_in_table) {
            failed_ = true;
            return {};
        }
        out_.cases = {static_cast<std::uint32_t>(count), opcode_address_, address_ + position_ + key_size, stride};
        position_ = static_cast<std::uint32_t>(size);
        return default_target;
    }

    byte_span code_;
    std::uint32_t address_;
    const java_callbacks& callbacks_;
    java_instruction& out_;
    std::uint32_t position_ = 0;
    std::uint32_t opcode_address_ = 0;
    bool wide_ = false;
    bool failed_ = false;
};

} // namespace

java_instruction& javadis::decode_instruction(byte_span code, CpuAddress address) {
    java_instruction& instruction = fresh_record();
    if (!code.empty() && decoder(code, address.offset(), callbacks_, instruction).decode()) {
        instruction.valid = true;
        return instruction;
    }
    // This clears the same record that instruction refers to, dropping operands of the failed
    // attempt and leaving valid false.
    java_instruction& data = fresh_record();
    data.size = byte_size;
    data.mnemonic = "db";
    data.operands[0] = {java_operand_kind::immediate, byte_size, code.empty() ? 0U : code.front()};
    return data;
}

instruction_limits javadis::length_limits() const {
    return limits;
}

void javadis::write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                                std::string_view format) {
    const java_instruction& instruction = fields_of(record);
    // The two strings must outlive the call below, which gets views of them.
    const std::string first = operand_text(instruction.operands[0], style);
    const std::string second = operand_text(instruction.operands[1], style);
    expand_instruction_format(out, format, {"", instruction.mnemonic, {first, second}}, style, tab_width);
}

std::string javadis::operand_text(const java_operand& operand, instruction_style style) const {
    if (operand.kind == java_operand_kind::none)
        return {};
    if (operand.kind == java_operand_kind::branch_target) {
        // A name from the hook replaces the number and its colour escapes entirely.
        if (const auto symbol = lookup_symbol(CpuAddress::flat32(operand.value)))
            return *symbol;
    }

    const highlight_escapes color(style);
    const bool is_constant = operand.kind == java_operand_kind::constant;
    std::string text;
    if (is_constant) {
        text += color.comment;
        // Constant operands are read from one or two bytes, so the cast loses nothing.
        if (callbacks_.constant_text)
            text += callbacks_.constant_text(static_cast<std::uint16_t>(operand.value));
        text += ' ';
    }
    text += color.number;
    format_number(text, operand.size * digits_per_byte, style, operand.value);
    if (!is_constant)
        text += color.normal;
    return text;
}

} // namespace zq
