// The analyser's set-up, and its view of addresses and instructions.

#include "analyser/analyser.h"

#include "asm/symbol_hook.h"
#include "core/fatal.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::string_view no_disassembler_text = "<no disassembler!>";

instruction_text compact_text(const Analyser& analyser, Address at) {
    Disassembler* const disasm = analyser.disasm();
    if (!disasm)
        return {std::string(no_disassembler_text)};
    const instruction_record* const record = analyser.decode_at(at);
    if (!record)
        return {};
    return {std::string(disasm->format_instruction(*record, assembler_style, compact_instruction_format)),
            disasm->instruction_size(*record)};
}

} // namespace

void Analyser::init() {
    kind_ = create_address().kind();
    analy_disasm_ = create_analy_disassembler();
    if (!analy_disasm_)
        return;
    disasm_ = analy_disasm_->create_disassembler();
    look_ahead_disasm_ = analy_disasm_->create_disassembler();
    max_opcode_length_ = disasm_->length_limits().max_length;
    check_invariant(max_opcode_length_ <= max_instruction_bytes, "max_opcode_length <= max_instruction_bytes");
}

void Analyser::done() {
    set_active(false);
}

void Analyser::set_active(bool active) {
    active_analyser_count += int{active} - int{active_};
    active_ = active;
}

// A 32-bit processor may sit in a 64-bit file; its disassembler then sees the low half of each address.
CpuAddress Analyser::cpu_address_of(Address at) const {
    if (analy_disasm_ && analy_disasm_->has_64bit_addresses())
        return CpuAddress::flat64(at.value());
    return CpuAddress::segmented(at.segment(), static_cast<std::uint32_t>(at.offset()));
}

Address Analyser::address_of_cpu(CpuAddress cpu) const {
    if (analy_disasm_ && analy_disasm_->has_64bit_addresses())
        return make_address(cpu.address64());
    return kind_ == address_kind::flat64 ? make_address(cpu.offset()) : Address::from_cpu_address(kind_, cpu);
}

bool Analyser::is_code_address(Address at) const {
    if (!has_property(at, AddressProperty::code))
        return false;
    const Location* const location = find_location(at);
    return !location || !location->type.is_data();
}

instruction_record* Analyser::decode_at(Address at, std::size_t limit) const {
    return disasm_ && at.kind() == kind_ ? decode_with(*disasm_, at, limit) : nullptr;
}

instruction_record* Analyser::decode_with(Disassembler& disassembler, Address at, std::size_t limit) const {
    std::size_t wanted = std::min(limit, max_opcode_length_);
    if (const std::uint64_t behind = at.segment_end().value() - at.value(); behind < wanted)
        wanted = behind + 1;

    std::array<std::uint8_t, max_instruction_bytes> buffer;
    const std::size_t count = read_bytes(at, std::span(buffer).first(wanted));
    return count == 0 ? nullptr : &disassembler.decode_instruction(std::span(buffer).first(count), cpu_address_of(at));
}

instruction_text Analyser::disassembly_text(Address at) const {
    return is_initialized(at) ? compact_text(*this, at) : instruction_text{};
}

instruction_text Analyser::disassembly_text_with_labels(Address at) const {
    const scoped_symbol_hook hook([this](CpuAddress target) -> std::optional<std::string> {
        if (const Symbol* const label = label_at(address_of_cpu(target)))
            return label->name;
        return std::nullopt;
    });
    return compact_text(*this, at);
}

} // namespace zq
