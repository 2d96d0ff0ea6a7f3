#include "analyser/adapters/analy_x86.h"

#include "analyser/analyser.h"
#include "asm/x86/x86_instruction.h"
#include "asm/x86/x86dis.h"
#include "asm/x86/x86dis_vxd.h"
#include "core/store/object_stream.h"

namespace zq {
namespace {

// Also the hint NOPs, whose operand only makes the instruction as long as the fill needs.
constexpr std::string_view no_operation = "nop";

bool writes_first_operand(std::string_view mnemonic) {
    return mnemonic != "cmp" && mnemonic != "test" && mnemonic != "push";
}

} // namespace

void AnalyX86Disassembler::init(Analyser& analyser, analy_x86_flag flags) {
    AnalyDisassembler::init(analyser);
    flags_ = flags;
}

owned<Disassembler> AnalyX86Disassembler::create_disassembler() const {
    const x86_mode mode = has(flags_, analy_x86_flag::code16) ? x86_mode16 : x86_mode32;
    if (has(flags_, analy_x86_flag::vxd_calls))
        return make<x86dis_vxd>(mode);
    return make<x86dis>(mode);
}

BranchKind AnalyX86Disassembler::branch_kind(const instruction_record& record) const {
    const std::string_view mnemonic = x86dis::fields_of(record).mnemonic;
    if (mnemonic.starts_with("jm"))
        return BranchKind::jump;
    if (mnemonic.starts_with('j') || mnemonic.starts_with("loo"))
        return BranchKind::conditional_jump;
    if (mnemonic.starts_with("re"))
        return BranchKind::ret;
    if (mnemonic.starts_with("ca"))
        return BranchKind::call;
    return BranchKind::none;
}

Address AnalyX86Disassembler::branch_target(const instruction_record& record, BranchKind kind,
                                            target_checking checking) {
    const x86_instruction& instruction = x86dis::fields_of(record);
    const x86_operand& operand = instruction.op[0];
    if (operand.type == X86_OPTYPE_IMMEDIATE)
        return create_address(instruction.code_segment, operand.value);

    const Address pointer = pointer_of(operand);
    if (operand.type != X86_OPTYPE_MEMORY || checking == target_checking::off)
        return pointer;

    // The real target lies in memory, and only the slot that holds it is known.
    refer_to(pointer, operand, kind == BranchKind::call ? XrefKind::icall : XrefKind::ijump);
    return invalid_addr;
}

void AnalyX86Disassembler::examine_operands(const instruction_record& record) {
    const x86_instruction& instruction = x86dis::fields_of(record);
    if (instruction.mnemonic == no_operation)
        return;
    for (const x86_operand& operand : instruction.op) {
        if (operand.type == X86_OPTYPE_IMMEDIATE) {
            refer_to(create_address(0, operand.value), operand, XrefKind::offset);
        } else if (operand.type == X86_OPTYPE_FAR_POINTER) {
            refer_to(pointer_of(operand), operand, XrefKind::offset);
        } else if (operand.type == X86_OPTYPE_MEMORY) {
            const bool written = &operand == &instruction.op[0] && writes_first_operand(instruction.mnemonic);
            refer_to(pointer_of(operand), operand, written ? XrefKind::write : XrefKind::read);
        }
    }
}

Address AnalyX86Disassembler::create_address(std::uint16_t segment, std::uint32_t offset) const {
    return analyser().address_of_cpu(CpuAddress::segmented(segment, offset));
}

Address AnalyX86Disassembler::pointer_of(const x86_operand& operand) const {
    if (operand.type == X86_OPTYPE_MEMORY && operand.memory.has_displacement)
        return create_address(0, static_cast<std::uint32_t>(operand.memory.displacement));
    if (operand.type == X86_OPTYPE_FAR_POINTER && has(flags_, analy_x86_flag::segmented))
        return create_address(operand.far_segment, operand.value);
    return invalid_addr;
}

void AnalyX86Disassembler::refer_to(Address target, const x86_operand& operand, XrefKind kind) {
    if (!analyser().is_valid_address(target))
        return;
    analyser().handle_data_reference(target, operand.size, kind);
    analyser().add_xref(target, analyser().addr(), kind);
}

int AnalyX86Disassembler::load(zq_object_stream& stream) {
    flags_ = static_cast<analy_x86_flag>(stream.get_int_hex(sizeof flags_, "flags"));
    return stream.get_error();
}

void AnalyX86Disassembler::store(zq_object_stream& stream) const {
    stream.put_int_hex(static_cast<std::uint32_t>(flags_), sizeof flags_, "flags");
}

} // namespace zq
