#pragma once
// The disassembler for the bytecode of the Java virtual machine.

#include "asm/java/java_opcodes.h"
#include "asm/record_disassembler.h"

#include <array>
#include <functional>
#include <optional>

namespace zq {

enum class java_operand_kind : std::uint8_t { none, immediate, branch_target, constant };

struct java_operand {
    java_operand_kind kind = java_operand_kind::none;
    std::uint8_t size = 0; // in bytes
    std::uint32_t value = 0;
};

// Where the cases of a switch lie. Each has a big-endian distance from the opcode to its code.
struct java_switch_table {
    static constexpr std::uint32_t distance_size = 4;

    std::uint32_t count = 0;
    std::uint32_t opcode_address = 0;
    std::uint32_t first_distance = 0;
    std::uint32_t stride = 0;

    std::uint32_t distance_address(std::uint32_t index) const { return first_distance + index * stride; }
};

struct java_instruction : instruction_record {
    bool valid = false;
    // That of a switch includes its table, and so may be more than the bytes that were decoded.
    std::size_t size = 0;
    std::string_view mnemonic;
    std::array<java_operand, 2> operands; // a switch has its default target as the first
    java_switch_table cases;
};

// The addresses of one method's bytecode.
struct java_code_range {
    std::uint32_t start = 0;
    std::uint32_t end = UINT32_MAX;
};

// What the class file knows. Either function may be empty.
struct java_callbacks {
    // The text is shown as it is, so it must have its control characters and backslashes escaped.
    std::function<std::string(std::uint16_t pool_index)> constant_text;
    // A switch aligns its table from the start of its method, and must end inside it.
    std::function<std::optional<java_code_range>(std::uint32_t address)> method_at;
};

class javadis : public record_disassembler<java_instruction> {
public:
    static constexpr object_id_t class_id = make_id("DIS\x03");
    object_id_t object_id() const override { return class_id; }

    // The callbacks are not stored.
    void init(java_callbacks callbacks) { callbacks_ = std::move(callbacks); }

    java_instruction& decode_instruction(byte_span code, CpuAddress address) override;
    instruction_limits length_limits() const override;
    std::string_view name() const override { return "Java/Disassembler"; }

private:
    void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                           std::string_view format) override;
    std::string operand_text(const java_operand& operand, instruction_style style) const;

    java_callbacks callbacks_;
};

} // namespace zq
