/*
 * Tries to write a parsed instruction as one particular opcode entry and gives nothing if it does
 * not fit. Prefixes and opcode go straight into the result, while ModRM and the bytes after it are
 * gathered apart, because several operands can share the ModRM byte. Each operand is checked for
 * kind, size and value as it is encoded, and the first misfit drops the whole attempt. Branches
 * are checked with the same target calculation that the decoder uses.
 */
#include "asm/x86/x86_encoder.h"

#include "asm/x86/x86_address_form.h"
#include "core/byte_order.h"
#include "core/flag_set.h"

namespace zq {
namespace {

// By x86_segment.
constexpr std::array<x86_prefix, x86_segment_count> segment_prefixes{x86_prefix_es, x86_prefix_cs, x86_prefix_ss,
                                                                     x86_prefix_ds, x86_prefix_fs, x86_prefix_gs};

// An empty operand fits only an empty slot, so an instruction with too few or too many operands is
// refused here. MMX slots take no operand type at all, and their entries are never encoded.
bool kind_fits(x86_operand_type type, x86_operand_code code) {
    switch (code) {
    case X86_OPSPEC_NONE: return type == X86_OPTYPE_EMPTY;
    case X86_OPSPEC_IMM:
    case X86_OPSPEC_SIGNED_IMM:
    case X86_OPSPEC_CONSTANT:
    case X86_OPSPEC_RELATIVE: return type == X86_OPTYPE_IMMEDIATE;
    case X86_OPSPEC_REG_FIELD:
    case X86_OPSPEC_RM_REG:
    case X86_OPSPEC_FIXED_REG: return type == X86_OPTYPE_REGISTER;
    case X86_OPSPEC_MODRM: return type == X86_OPTYPE_REGISTER || type == X86_OPTYPE_MEMORY;
    case X86_OPSPEC_MEMORY_ONLY:
    case X86_OPSPEC_DIRECT_MEMORY: return type == X86_OPTYPE_MEMORY;
    case X86_OPSPEC_SEG_FIELD:
    case X86_OPSPEC_FIXED_SEG: return type == X86_OPTYPE_SEGMENT;
    case X86_OPSPEC_CONTROL_REG: return type == X86_OPTYPE_CONTROL;
    case X86_OPSPEC_DEBUG_REG: return type == X86_OPTYPE_DEBUG;
    case X86_OPSPEC_TEST_REG: return type == X86_OPTYPE_TEST;
    case X86_OPSPEC_FPU_RM:
    case X86_OPSPEC_FPU_FIXED: return type == X86_OPTYPE_FPU_STACK;
    case X86_OPSPEC_FAR_POINTER: return type == X86_OPTYPE_FAR_POINTER;
    case X86_OPSPEC_MMX_REG:
    case X86_OPSPEC_MMX_MODRM:
    case X86_OPSPEC_MMX_RM: break;
    }
    return false;
}

// Immediates have no size of their own, nor has memory without a keyword.
bool size_fits(const x86_operand& operand, x86_letter letter, std::uint8_t size) {
    if (operand.size == 0)
        return true;
    // A far pointer may be smaller than the entry's, as a short offset can be written in a wider
    // field.
    if (operand.type == X86_OPTYPE_FAR_POINTER)
        return operand.size <= size;
    // Size alone does not settle an x87 memory operand: a 4-byte float and a 4-byte integer need
    // different opcodes.
    return operand.size == size && (operand.type != X86_OPTYPE_MEMORY || operand.memory.is_float == is_float(letter));
}

// Grows the buffer first and then fills its new end. A size of 0, as for a form without a
// displacement, adds nothing.
void emit(byte_vector& out, std::uint32_t value, std::size_t size) {
    out.resize(out.size() + size);
    write_int_in_order(std::span(out).last(size), value, byte_order::little_endian);
}

// Serves for one attempt only, since its buffers just grow.
class encoder {
public:
    // ModRM starts with the fields that the opcode path fixes, and the operands add theirs to it.
    encoder(const x86_asm_instruction& instruction, const x86_attempt& attempt)
        : instruction_(instruction), attempt_(attempt), modrm_(attempt.path.modrm) {}

    std::optional<encoding_candidate> encode() {
        // Has to run before the operands: a branch measures its distance from the length of the
        // prefixes and opcode.
        emit_prefixes();
        code_.insert(code_.end(), attempt_.path.opcode.begin(), attempt_.path.opcode.end());
        // Goes through all slots, even the empty ones, so that a surplus operand on either side is
        // noticed.
        for (std::size_t i = 0; i < x86_max_operands; ++i) {
            if (!encode_operand(instruction_.op[i], attempt_.entry.operands[i]))
                return std::nullopt;
        }
        if (modrm_)
            code_.push_back(*modrm_);
        code_.insert(code_.end(), tail_.begin(), tail_.end());
        return code_;
    }

private:
    void emit_prefixes() {
        if (attempt_.sizes.operand_size != attempt_.setting.operand_size)
            code_.push_back(x86_prefix_operand_size);
        if (attempt_.sizes.address_size != attempt_.setting.address_size)
            code_.push_back(x86_prefix_address_size);
        if (instruction_.lock)
            code_.push_back(x86_prefix_lock);
        if (instruction_.rep != x86_repeat::none)
            code_.push_back(instruction_.rep == x86_repeat::repz ? x86_prefix_repz : x86_prefix_repnz);
        // The test for none comes first because the array has prefixes for real segments only.
        if (instruction_.segment != x86_segment::none)
            code_.push_back(segment_prefixes[to_underlying(instruction_.segment)]);
    }

    bool encode_operand(const x86_operand& operand, x86_operand_spec spec) {
        const std::uint8_t size = size_in_bytes(spec.letter, attempt_.sizes.operand_size);
        if (!kind_fits(operand.type, spec.code) || !size_fits(operand, spec.letter, size))
            return false;

        switch (spec.code) {
        // The opcode itself implies these operands, so they are compared and add no bytes.
        case X86_OPSPEC_FIXED_REG:
        case X86_OPSPEC_FIXED_SEG:
        case X86_OPSPEC_FPU_FIXED: return operand.reg == spec.value;
        case X86_OPSPEC_CONSTANT: return operand.value == spec.value;
        case X86_OPSPEC_REG_FIELD:
        case X86_OPSPEC_SEG_FIELD:
        case X86_OPSPEC_CONTROL_REG:
        case X86_OPSPEC_DEBUG_REG:
        case X86_OPSPEC_TEST_REG: add_to_modrm(join_fields(0, operand.reg, 0)); return true;
        case X86_OPSPEC_MODRM:
        case X86_OPSPEC_MEMORY_ONLY:
        case X86_OPSPEC_RM_REG:
        case X86_OPSPEC_FPU_RM: return encode_rm(operand);
        case X86_OPSPEC_DIRECT_MEMORY:
            emit(tail_, operand.memory.displacement, size_in_bytes(attempt_.sizes.address_size));
            return !operand.memory.has_registers();
        // The bytes are written before the check, which does no harm, as a misfit discards them
        // all. 300 in a byte field is cut to 44 and so refused.
        case X86_OPSPEC_IMM: emit(tail_, operand.value, size); return cut_to_size(operand.value, size) == operand.value;
        case X86_OPSPEC_SIGNED_IMM:
            emit(tail_, operand.value, x86_byte);
            // Accepts a value only if the processor gets it back by widening the byte. For a word
            // operand 0xffff passes as FF, but 0x80 would come back as 0xff80 and is refused.
            return cut_to_size(signed_value(operand.value, x86_byte), size) == operand.value;
        case X86_OPSPEC_RELATIVE: return encode_branch(operand.value, size);
        case X86_OPSPEC_FAR_POINTER:
            // The entry's size covers the offset and the 2-byte segment, so 6 leaves 4 bytes for
            // the offset.
            emit(tail_, operand.value, size - x86_word);
            emit(tail_, operand.far_segment, x86_word);
            return true;
        default: return true;
        }
    }

    // Works by OR because each caller leaves the fields it does not own at 0. Register 2 in reg
    // gives 0x10, register 1 in rm gives 0xc1, and together they are 0xd1.
    void add_to_modrm(std::uint8_t fields) { modrm_ = modrm_.value_or(0) | fields; }

    bool encode_rm(const x86_operand& operand) {
        if (operand.type != X86_OPTYPE_MEMORY) {
            add_to_modrm(join_fields(x86_mod_register, 0, operand.reg));
            return true;
        }
        const auto form = encode_memory_operand(operand.memory, attempt_.sizes.address_size);
        if (!form)
            return false;
        add_to_modrm(join_fields(form->mod, 0, form->rm));
        // The SIB byte has to enter the tail before the displacement, in the order the processor
        // reads them.
        if (form->sib)
            tail_.push_back(*form->sib);
        emit(tail_, operand.memory.displacement, form->displacement_size);
        return true;
    }

    // The distance is the last field of its instruction. It reaches if the decoder would arrive at the target.
    bool encode_branch(std::uint32_t target, std::uint8_t size) {
        // At this point code_ holds only prefixes and opcode, so adding the distance's own size
        // gives the end of the instruction.
        const auto next_instruction = static_cast<std::uint32_t>(attempt_.address + code_.size() + size);
        // With a two-byte branch at 0x1000, a target of 0x1100 is 0xfe away, which one signed byte
        // turns into -2. That leads to 0x1000, so the comparison below refuses this entry.
        const std::int32_t distance = signed_value(target - next_instruction, size);
        emit(tail_, distance, size);
        return x86_branch_target(attempt_.address, next_instruction, distance, attempt_.sizes.operand_size,
                                 attempt_.setting.operand_size) == target;
    }

    const x86_asm_instruction& instruction_;
    const x86_attempt& attempt_;
    encoding_candidate code_; // the prefixes and the opcode
    // Stays empty if neither the path nor an operand needs it, and then no ModRM byte is written.
    std::optional<std::uint8_t> modrm_;
    byte_vector tail_; // SIB, displacement and immediates: in every entry, memory comes before immediates
};

} // namespace

std::optional<encoding_candidate> x86_encode(const x86_asm_instruction& instruction, const x86_attempt& attempt) {
    return encoder(instruction, attempt).encode();
}

} // namespace zq
