/*
 * Decodes the first instruction of a byte span into a record. Prefixes come first, as they settle
 * the operand and address sizes; the opcode tables then lead to an entry, and the entry's operand
 * specs say which fields to read next. All steps draw on one shared read position, so the order of
 * the calls is the order of the bytes. If the attempt fails, the record is cleared again and
 * describes a single data byte.
 */
#include "asm/x86/x86_decoder.h"

#include "asm/x86/x86_encoding.h"
#include "asm/x86/x86_opcodes.h"

#include <algorithm>

namespace zq {
namespace {

// Decodes one instruction into a cleared record. Reads past the end give zeros and are found out at the end, so the
// steps need no checks of their own.
class decoder {
public:
    // The cut to x86_max_length makes an instruction that is too long look like one that is cut
    // short, so one test in decode covers both.
    decoder(x86_instruction& instruction, byte_span code, std::uint32_t address)
        : instruction_(instruction), code_(code.first(std::min(code.size(), x86_max_length))), address_(address) {}

    // Fills the record even when it returns false, so the caller has to clear it after a failure.
    // An entry without a mnemonic stands for an opcode that is no instruction.
    [[nodiscard]] bool decode(x86_mode mode) {
        // Taken from the mode and not from the record, because a prefix may change the record's
        // operand size while a branch target still depends on the kind of code around it.
        code_size_ = mode.operand_size;
        const x86_opcode_entry& entry = walk_opcode_tables(read_prefixes(mode));
        for (std::size_t i = 0; i < x86_max_operands && entry.operands[i].code != X86_OPSPEC_NONE; ++i)
            read_operand(instruction_.op[i], entry.operands[i]);
        instruction_.mnemonic = entry.mnemonic;
        instruction_.size = static_cast<std::uint8_t>(position_);
        return !entry.mnemonic.empty() && !refused_ && position_ <= code_.size();
    }

private:
    // The position moves on even past the end. With two bytes of code, a third read gives 0 and
    // leaves the position at 3, which decode then finds to be more than 2.
    std::uint8_t read_byte() {
        const std::size_t at = position_++;
        return at < code_.size() ? code_[at] : 0;
    }

    // Little-endian: the bytes 34 12 give 0x1234. The size may be 4 at most, since a shift by 32
    // bits or more is undefined.
    std::uint32_t read_number(int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint32_t{read_byte()} << i * bits_per_byte;
        return value;
    }

    std::int32_t read_signed(int size) { return signed_value(read_number(size), size); }

    // Reads the byte on first use and keeps it, since the table walk and several operands may all
    // want its fields. The first use has to come before any SIB, displacement or immediate is
    // read, or the wrong byte would be taken.
    std::uint8_t modrm() {
        if (!has_modrm_) {
            modrm_ = read_byte();
            has_modrm_ = true;
        }
        return modrm_;
    }
    std::uint8_t mod() { return top_field(modrm()); }
    std::uint8_t reg() { return middle_field(modrm()); }
    std::uint8_t rm() { return low_field(modrm()); }

    // Gives the byte after the prefixes.
    std::uint8_t read_prefixes(x86_mode mode) {
        // Ends for any input, as the zeros past the end are no prefix. Of several segment or
        // repeat prefixes the last one counts. The size prefixes switch away from the mode's size
        // and not from the current one, so a second 66 changes nothing.
        for (;;) {
            switch (const std::uint8_t byte = read_byte()) {
            case x86_prefix_es: instruction_.segment = x86_segment::es; break;
            case x86_prefix_cs: instruction_.segment = x86_segment::cs; break;
            case x86_prefix_ss: instruction_.segment = x86_segment::ss; break;
            case x86_prefix_ds: instruction_.segment = x86_segment::ds; break;
            case x86_prefix_fs: instruction_.segment = x86_segment::fs; break;
            case x86_prefix_gs: instruction_.segment = x86_segment::gs; break;
            case x86_prefix_operand_size: instruction_.operand_size = other_size(mode.operand_size); break;
            case x86_prefix_address_size: instruction_.address_size = other_size(mode.address_size); break;
            case x86_prefix_lock: instruction_.lock = true; break;
            case x86_prefix_repnz: instruction_.rep = x86_repeat::repnz; break;
            case x86_prefix_repz: instruction_.rep = x86_repeat::repz; break;
            default: return byte;
            }
        }
    }

    // Follows the tables until an entry has no escape. Each escape tells which bits choose the
    // entry in the next table: ModRM fields or one more opcode byte.
    const x86_opcode_entry& walk_opcode_tables(std::uint8_t opcode) {
        const x86_opcode_entry* entry = &x86_one_byte_map[opcode];
        while (entry->escape != x86_escape::none)
            entry = entry->next + index_after(entry->escape);
        return *entry;
    }

    std::size_t index_after(x86_escape escape) {
        switch (escape) {
        case x86_escape::group: return reg();
        case x86_escape::rm_group: return rm();
        // An x87 table has the memory forms first and the register forms after them, both by reg.
        // With mod 3 and reg 2 the index is x86_group_size + 2.
        case x86_escape::x87: return (mod() == x86_mod_register ? x86_group_size : 0) + reg();
        default: return read_byte();
        }
    }

    void read_operand(x86_operand& operand, x86_operand_spec spec) {
        // Comes first because immediates and branch distances are read with this size. Some of the
        // readers below replace it afterwards.
        operand.size = size_in_bytes(spec.letter, instruction_.operand_size);
        switch (spec.code) {
        case X86_OPSPEC_NONE: return;
        case X86_OPSPEC_MODRM:
        case X86_OPSPEC_MMX_MODRM:
        case X86_OPSPEC_MEMORY_ONLY: return read_modrm_operand(operand, spec);
        case X86_OPSPEC_DIRECT_MEMORY: return read_direct_address(begin_memory(operand, spec));
        case X86_OPSPEC_REG_FIELD: return set_register(operand, X86_OPTYPE_REGISTER, reg());
        case X86_OPSPEC_RM_REG: return set_register(operand, X86_OPTYPE_REGISTER, rm());
        case X86_OPSPEC_FIXED_REG: return set_register(operand, X86_OPTYPE_REGISTER, spec.value);
        case X86_OPSPEC_SEG_FIELD:
            // Three bits can name more segment registers than there are. The flag only fails the
            // decoding at its end, so the remaining steps run on as usual.
            refused_ |= reg() >= x86_segment_count;
            return set_register(operand, X86_OPTYPE_SEGMENT, reg());
        case X86_OPSPEC_FIXED_SEG: return set_register(operand, X86_OPTYPE_SEGMENT, spec.value);
        case X86_OPSPEC_CONTROL_REG: return set_register(operand, X86_OPTYPE_CONTROL, reg());
        case X86_OPSPEC_DEBUG_REG: return set_register(operand, X86_OPTYPE_DEBUG, reg());
        case X86_OPSPEC_TEST_REG: return set_register(operand, X86_OPTYPE_TEST, reg());
        case X86_OPSPEC_MMX_REG: return set_register(operand, X86_OPTYPE_MMX_REGISTER, reg());
        case X86_OPSPEC_MMX_RM: return set_register(operand, X86_OPTYPE_MMX_REGISTER, rm());
        case X86_OPSPEC_FPU_RM: return set_register(operand, X86_OPTYPE_FPU_STACK, rm());
        case X86_OPSPEC_FPU_FIXED: return set_register(operand, X86_OPTYPE_FPU_STACK, spec.value);
        case X86_OPSPEC_IMM: return set_immediate(operand, read_number(operand.size));
        // The byte is widened with its sign and then cut to the operand: FF becomes 0xffff for a
        // word operand, not 0xffffffff.
        case X86_OPSPEC_SIGNED_IMM: return set_immediate(operand, cut_to_size(read_signed(x86_byte), operand.size));
        case X86_OPSPEC_CONSTANT: return set_immediate(operand, spec.value);
        case X86_OPSPEC_RELATIVE: return read_branch_target(operand);
        case X86_OPSPEC_FAR_POINTER: return read_far_pointer(operand);
        }
    }

    static void set_register(x86_operand& operand, x86_operand_type type, std::uint8_t number) {
        operand.type = type;
        operand.reg = number;
    }

    static void set_immediate(x86_operand& operand, std::uint32_t value) {
        operand.type = X86_OPTYPE_IMMEDIATE;
        operand.value = value;
    }

    // The distance counts from the end of the instruction, so it has to be read before the
    // position is used, and it must be the last field. EB FE at 0x1000 in 32-bit code ends at
    // 0x1002, and a distance of -2 leads back to 0x1000.
    void read_branch_target(x86_operand& operand) {
        const std::int32_t distance = read_signed(operand.size);
        const auto next_instruction = static_cast<std::uint32_t>(address_ + position_);
        // Until here the size was the width of the distance; from now on it is the width of the
        // target.
        operand.size = size_in_bytes(instruction_.operand_size);
        set_immediate(operand,
                      x86_branch_target(address_, next_instruction, distance, instruction_.operand_size, code_size_));
    }

    // The offset is stored before the segment: with a 16-bit operand size, 34 12 78 56 is
    // 5678:1234.
    void read_far_pointer(x86_operand& operand) {
        operand.type = X86_OPTYPE_FAR_POINTER;
        operand.value = read_number(size_in_bytes(instruction_.operand_size));
        operand.far_segment = static_cast<std::uint16_t>(read_number(x86_word));
    }

    void read_modrm_operand(x86_operand& operand, x86_operand_spec spec) {
        if (mod() != x86_mod_register) {
            read_address(begin_memory(operand, spec));
        } else if (spec.code == X86_OPSPEC_MMX_MODRM) {
            // The entry's letter need not describe the register form, which is a whole 8-byte MMX
            // register.
            operand.size = x86_qword;
            set_register(operand, X86_OPTYPE_MMX_REGISTER, rm());
        } else {
            refused_ |= spec.code == X86_OPSPEC_MEMORY_ONLY;
            set_register(operand, X86_OPTYPE_REGISTER, rm());
        }
    }

    x86_memory& begin_memory(x86_operand& operand, x86_operand_spec spec) const {
        operand.type = X86_OPTYPE_MEMORY;
        operand.memory.address_size = instruction_.address_size;
        operand.memory.is_float = is_float(spec.letter);
        return operand.memory;
    }

    void read_address(x86_memory& memory) {
        const bool is_16_bit = memory.address_size == x86_size::bits16;
        // These rm numbers would otherwise mean [bp] and [ebp], which therefore need a
        // displacement, if only a zero one.
        if (mod() == x86_mod_plain && rm() == (is_16_bit ? x86_rm_direct16 : x86_no_base))
            return read_direct_address(memory);

        memory.scale = 1;
        if (is_16_bit) {
            memory.base = x86_address_forms16[rm()].base;
            memory.index = x86_address_forms16[rm()].index;
        } else if (rm() == x86_rm_sib) {
            read_sib(memory);
        } else {
            memory.base = static_cast<x86_register>(rm());
        }

        // Has to follow the SIB byte, as the displacement lies behind it. For a plain mod there is
        // nothing left to read: read_sib has already taken the displacement of a form without a
        // base.
        if (mod() != x86_mod_plain) {
            memory.has_displacement = true;
            memory.displacement =
                read_signed(mod() == x86_mod_short_displacement ? x86_byte : size_in_bytes(memory.address_size));
        }
    }

    // The byte 88 splits into 2, 1 and 0, which is [eax+ecx*4]. A base field of 5 means no base
    // only with a plain mod; with the other mods it is ebp.
    void read_sib(x86_memory& memory) {
        const std::uint8_t sib = read_byte();
        memory.scale = 1 << top_field(sib);
        if (middle_field(sib) != x86_no_index)
            memory.index = static_cast<x86_register>(middle_field(sib));
        if (mod() == x86_mod_plain && low_field(sib) == x86_no_base)
            read_direct_address(memory);
        else
            memory.base = static_cast<x86_register>(low_field(sib));
    }

    // An address that stands alone is not sign-extended: the bytes F0 FF give 0xfff0 here, while
    // beside a register they give -16.
    void read_direct_address(x86_memory& memory) {
        memory.has_displacement = true;
        memory.displacement = static_cast<std::int32_t>(read_number(size_in_bytes(memory.address_size)));
    }

    x86_instruction& instruction_;
    byte_span code_;
    // Offset of the first byte, prefixes included.
    std::uint32_t address_;
    x86_size code_size_ = x86_size::bits16; // the operand size without prefixes
    // Bytes taken so far; at the end, the instruction's size.
    std::size_t position_ = 0;
    std::uint8_t modrm_ = 0;
    bool has_modrm_ = false;
    // Set where an operand's fields name something its spec does not allow, and not reset
    // afterwards.
    bool refused_ = false;
};

// The sizes start as the mode's, so that only a prefix has to change them.
void clear(x86_instruction& instruction, CpuAddress address, x86_mode mode) {
    static const x86_instruction cleared;
    instruction = cleared;
    instruction.operand_size = mode.operand_size;
    instruction.address_size = mode.address_size;
    instruction.code_segment = address.segment();
}

} // namespace

void x86_decode(x86_instruction& instruction, byte_span code, CpuAddress address, x86_mode mode) {
    clear(instruction, address, mode);
    if (decoder(instruction, code, address.offset()).decode(mode))
        return;

    // The failed attempt may have left prefixes, sizes and operands in the record.
    clear(instruction, address, mode);
    instruction.valid = false;
    instruction.mnemonic = "db";
    // One byte, so that a caller who steps by the size can try again at the next one. Empty input
    // also gets size 1, with the value 0.
    instruction.size = 1;
    instruction.op[0] = {.type = X86_OPTYPE_IMMEDIATE, .size = x86_byte, .value = code.empty() ? 0u : code.front()};
}

} // namespace zq
