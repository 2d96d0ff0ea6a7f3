#include "asm/x86/x86_operand_text.h"

#include "asm/instruction_text.h"
#include "asm/symbol_hook.h"
#include "asm/x86/x86_opcodes.h"

namespace zq {
namespace {

constexpr int digits_per_byte = 2;

// A register operand tells the size of the memory operand, unless it is a segment register or the data is widened.
bool needs_size_keyword(const x86_instruction& instruction) {
    bool has_register = false;
    for (const x86_operand& operand : instruction.op) {
        if (operand.type == X86_OPTYPE_SEGMENT)
            return true;
        has_register |= operand.type == X86_OPTYPE_REGISTER || operand.type == X86_OPTYPE_MMX_REGISTER;
    }
    return !has_register || instruction.mnemonic == "movzx" || instruction.mnemonic == "movsx";
}

class operand_writer {
public:
    operand_writer(std::string& out, const x86_instruction& instruction, instruction_style style)
        : out_(out), instruction_(instruction), style_(style) {}

    void write(const x86_operand& operand) {
        switch (operand.type) {
        case X86_OPTYPE_EMPTY: break;
        case X86_OPTYPE_IMMEDIATE: write_immediate(operand); break;
        case X86_OPTYPE_REGISTER: out_ += x86_register_name(operand.reg, operand.size); break;
        case X86_OPTYPE_SEGMENT: out_ += x86_segment_name(static_cast<x86_segment>(operand.reg)); break;
        case X86_OPTYPE_MEMORY: write_memory(operand); break;
        case X86_OPTYPE_CONTROL: write_numbered("cr", operand.reg); break;
        case X86_OPTYPE_DEBUG: write_numbered("dr", operand.reg); break;
        case X86_OPTYPE_TEST: write_numbered("tr", operand.reg); break;
        case X86_OPTYPE_FPU_STACK: write_stack_register(operand.reg); break;
        case X86_OPTYPE_MMX_REGISTER: write_numbered("mm", operand.reg); break;
        case X86_OPTYPE_FAR_POINTER: write_far_pointer(operand); break;
        case X86_OPTYPE_NAME: out_ += operand.name; break;
        }
    }

private:
    void colour(highlight_kind kind) {
        if (has(style_, instruction_style::highlight))
            out_ += highlight_escape(style_, kind);
    }

    void punctuation(char character) { append_punctuation(out_, style_, character); }

    void write_numbered(std::string_view name, int digit) {
        out_ += name;
        out_ += static_cast<char>('0' + digit);
    }

    void write_stack_register(int number) {
        out_ += "st";
        if (number != 0) {
            write_numbered("(", number);
            out_ += ')';
        }
    }

    void write_number(std::uint32_t value, int size) {
        colour(highlight_kind::number);
        format_number(out_, size * digits_per_byte, style_, value);
        colour(highlight_kind::normal);
    }

    void write_immediate(const x86_operand& operand) {
        const bool is_branch = instruction_.mnemonic.starts_with('j') || instruction_.mnemonic == "call";
        if (const auto symbol =
                lookup_symbol(CpuAddress::segmented(is_branch ? instruction_.code_segment : 0, operand.value)))
            out_ += *symbol;
        else
            write_number(operand.value, operand.size);
    }

    void write_far_pointer(const x86_operand& operand) {
        if (const auto symbol = lookup_symbol(CpuAddress::segmented(operand.far_segment, operand.value))) {
            out_ += *symbol;
            return;
        }
        format_number(out_, x86_word * digits_per_byte, style_, operand.far_segment);
        punctuation(':');
        format_number(out_, (operand.size - x86_word) * digits_per_byte, style_, operand.value);
    }

    void write_memory(const x86_operand& operand) {
        const x86_memory& memory = operand.memory;
        if (has(style_, instruction_style::x86_explicit_size) || needs_size_keyword(instruction_))
            write_size_keyword(operand);
        if (instruction_.segment != x86_segment::none) {
            out_ += x86_segment_name(instruction_.segment);
            punctuation(':');
        }
        const bool compact = has(style_, instruction_style::x86_compact_memory);
        punctuation('[');
        write_address_registers(memory, compact);
        if (!memory.has_registers() || (compact ? memory.displacement != 0 : memory.has_displacement))
            write_displacement(memory);
        punctuation(']');
    }

    void write_size_keyword(const x86_operand& operand) {
        for (const x86_size_keyword& keyword : x86_size_keywords) {
            if (keyword.size == operand.size && keyword.is_float == operand.memory.is_float) {
                out_ += keyword.name;
                out_ += " ptr ";
            }
        }
    }

    void write_address_registers(const x86_memory& memory, bool compact) {
        const int size = size_in_bytes(memory.address_size);
        if (memory.base != x86_no_register)
            out_ += x86_register_name(memory.base, size);
        if (memory.index == x86_no_register)
            return;
        if (compact && memory.index == memory.base)
            return write_scale(memory.scale + 1);
        if (memory.base != x86_no_register)
            out_ += '+';
        out_ += x86_register_name(memory.index, size);
        if (memory.scale != 1)
            write_scale(memory.scale);
    }

    void write_scale(int scale) {
        colour(highlight_kind::symbol);
        out_ += '*';
        write_number(scale, x86_byte);
    }

    void write_displacement(const x86_memory& memory) {
        auto value = static_cast<std::uint32_t>(memory.displacement);
        if (const auto symbol = lookup_symbol(CpuAddress::flat32(value))) {
            if (memory.has_registers())
                punctuation('+');
            out_ += *symbol;
            return;
        }
        if (memory.has_registers()) {
            colour(highlight_kind::symbol);
            out_ += memory.displacement < 0 ? '-' : '+';
            if (memory.displacement < 0)
                value = -value;
        }
        write_number(value, size_in_bytes(memory.address_size));
    }

    std::string& out_;
    const x86_instruction& instruction_;
    instruction_style style_;
};

} // namespace

void x86_operand_text(std::string& out, const x86_instruction& instruction, const x86_operand& operand,
                      instruction_style style) {
    operand_writer(out, instruction, style).write(operand);
}

} // namespace zq
