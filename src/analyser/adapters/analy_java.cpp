#include "analyser/adapters/analy_java.h"

#include "analyser/analyser.h"
#include "core/byte_order.h"

namespace zq {

void AnalyJavaDisassembler::init(Analyser& analyser, java_callbacks callbacks) {
    AnalyDisassembler::init(analyser);
    callbacks_ = std::move(callbacks);
}

owned<Disassembler> AnalyJavaDisassembler::create_disassembler() const {
    return make<javadis>(callbacks_);
}

BranchKind AnalyJavaDisassembler::branch_kind(const instruction_record& record) const {
    const std::string_view mnemonic = javadis::fields_of(record).mnemonic;
    if (mnemonic.starts_with("if") || mnemonic.ends_with("switch"))
        return BranchKind::conditional_jump;
    if (mnemonic == "ret" || mnemonic.ends_with("return") || mnemonic == "athrow")
        return BranchKind::ret;
    if (mnemonic.starts_with("goto"))
        return BranchKind::jump;
    return mnemonic.starts_with("jsr") ? BranchKind::call : BranchKind::none;
}

Address AnalyJavaDisassembler::branch_target(const instruction_record& record, BranchKind /*kind*/,
                                             target_checking checking) {
    const java_instruction& instruction = javadis::fields_of(record);
    const java_operand& operand = instruction.operands[0];
    if (operand.kind != java_operand_kind::branch_target)
        return invalid_addr;
    if (checking == target_checking::on)
        follow_cases(instruction.cases);
    return analyser().address_of_cpu(CpuAddress::flat32(operand.value));
}

// Most cases begin behind the "goto" or "return" of the one before, so nothing but the table leads to them.
void AnalyJavaDisassembler::follow_cases(const java_switch_table& cases) {
    const auto address_of = [&](std::uint32_t value) { return analyser().address_of_cpu(CpuAddress::flat32(value)); };
    for (std::uint32_t i = 0; i < cases.count; ++i) {
        std::array<std::uint8_t, java_switch_table::distance_size> distance{};
        if (analyser().read_bytes(address_of(cases.distance_address(i)), distance) < distance.size())
            return;
        analyser().handle_jump(address_of(cases.opcode_address + read_int_in_order(distance, byte_order::big_endian)));
    }
}

} // namespace zq
