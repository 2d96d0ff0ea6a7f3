#pragma once
// The disassembler for the method bodies of .NET images.

#include "asm/il/il_opcodes.h"
#include "asm/record_disassembler.h"

#include <functional>
#include <optional>

namespace zq {

struct il_instruction : instruction_record {
    bool valid = false;
    // That of a "switch" includes its table, and so may be more than the bytes that were decoded.
    std::size_t size = 0;
    // The constant, index, token or branch target; for data the first byte.
    std::uint32_t value = 0;
    const il_opcode_entry* entry = nullptr; // set when valid
};

// What the image's metadata knows. Either function may be empty. Their texts are shown as they are, so they must have
// their control characters and backslashes escaped.
struct il_callbacks {
    std::function<std::optional<std::string>(std::uint32_t heap_index)> user_string;
    std::function<std::optional<std::string>(std::uint32_t token)> token_text;
};

class ILDisassembler : public record_disassembler<il_instruction> {
public:
    // It is nothing without its callbacks, and so is never stored.
    object_id_t object_id() const override { return no_object_id; }

    void init(il_callbacks callbacks) { callbacks_ = std::move(callbacks); }

    il_instruction& decode_instruction(byte_span code, CpuAddress address) override;
    instruction_limits length_limits() const override;
    std::string_view name() const override { return "IL/Disassembler"; }

private:
    void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                           std::string_view format) override;
    // The operand as a name or a string, if it has one.
    std::optional<std::string> operand_name(const il_instruction& instruction, instruction_style style) const;

    il_callbacks callbacks_;
};

} // namespace zq
