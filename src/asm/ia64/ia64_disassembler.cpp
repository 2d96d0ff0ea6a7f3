#include "asm/ia64/ia64_disassembler.h"

#include "asm/highlight_escapes.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"
#include "core/format.h"

#include <algorithm>

namespace zq {
namespace {

using namespace ia64;

constexpr field template_field = bits(4, 0);

// The units of the three slots, by pairs of templates: the lowest bit only puts a stop at the end of the bundle.
constexpr std::string_view template_units[] = {
    "MII", "MII", "MLX", "", "MMI", "MMI", "MFI", "MMF", "MIB", "MBB", "", "BBB", "MMB", "", "MFB", "",
};

constexpr std::size_t mnemonic_width = 20;

unit unit_of(char letter) {
    switch (letter) {
    case 'I': return unit::i;
    case 'M': return unit::m;
    case 'F': return unit::f;
    case 'B': return unit::b;
    default: return unit::x;
    }
}

std::uint64_t slot_value(byte_span bundle, std::size_t index) {
    const std::size_t first_bit = template_field.width() + index * slot_width;
    const byte_span rest = bundle.subspan(first_bit / bits_per_byte);
    const std::uint64_t window =
        read_int64_in_order(rest.first(std::min(rest.size(), sizeof window)), byte_order::little_endian);
    return bits(slot_width - 1, 0).of(window >> first_bit % bits_per_byte);
}

void decode_slot(ia64_slot& slot, unit decoding_unit, slot_bits value, std::uint64_t address) {
    slot.form = ia64_decode_tree::of(decoding_unit).find(value.own);
    if (!slot.form)
        return;
    // "brp" keeps a completer where the others have their predicate.
    if ((slot.form->fixed.mask & qualifying_predicate.mask) == 0)
        slot.predicate = static_cast<std::uint8_t>(qualifying_predicate.of(value.own));

    std::size_t count = 0;
    const auto add = [&](const operand_class& operand) {
        if (operand.kind == operand_kind::none)
            return;
        const std::uint64_t number = operand.value(value);
        const bool relative = operand.kind == operand_kind::target;
        slot.operands[count++] = {operand.kind, operand.name,
                                  relative ? address + number * ia64_bundle::full_size : number};
    };
    std::ranges::for_each(slot.form->row->destinations, add);
    if (count > 0)
        add(operands::equals);
    std::ranges::for_each(slot.form->row->sources, add);
}

void write_operand(std::string& out, const ia64_operand& operand, const highlight_escapes& color) {
    switch (operand.kind) {
    case operand_kind::none: break;
    case operand_kind::equals: fmt_append(out, " %s= ", color.symbol); break;
    case operand_kind::numbered_register: fmt_append(out, "%s%s%d", color.normal, operand.name, operand.value); break;
    case operand_kind::named_register: out.append(color.normal).append(operand.name); break;
    case operand_kind::indirect_register: out.append(color.normal).append(operand.name); [[fallthrough]];
    case operand_kind::memory:
        fmt_append(out, "%s[%sr%d%s]", color.symbol, color.normal, operand.value, color.symbol);
        break;
    case operand_kind::immediate: fmt_append(out, "%s%qx", color.number, operand.value); break;
    case operand_kind::target:
        if (const auto symbol = lookup_symbol(CpuAddress::flat64(operand.value)))
            out += *symbol;
        else
            fmt_append(out, "%s0x%qx", color.number, operand.value);
        break;
    }
}

void write_slot(std::string& out, const ia64_slot& slot, const highlight_escapes& color) {
    const std::string predicate = slot.predicate == 0 ? "" : fmt_string("(p%d)", slot.predicate);
    fmt_append(out, " %5s %s%-20s", predicate, color.normal, slot.form->mnemonic);
    if (slot.form->mnemonic.size() >= mnemonic_width)
        out += ' ';

    bool needs_comma = false;
    for (const ia64_operand& operand : slot.operands) {
        if (operand.kind == operand_kind::none)
            break;
        const bool is_equals = operand.kind == operand_kind::equals;
        if (needs_comma && !is_equals)
            out.append(color.symbol).append(", ");
        write_operand(out, operand, color);
        needs_comma = !is_equals;
    }
}

void write_data(std::string& out, const ia64_bundle& bundle, const highlight_escapes& color) {
    out += "db              ";
    for (std::size_t i = 0; i < bundle.size; ++i)
        fmt_append(out, "%s%02x%s", color.number, bundle.bytes[i], i + 1 == ia64_bundle::full_size / 2 ? "-" : "");
}

} // namespace

ia64_bundle& IA64Disassembler::decode_instruction(byte_span code, CpuAddress address) {
    ia64_bundle& bundle = fresh_record();
    bundle.size = std::min(code.size(), ia64_bundle::full_size);
    std::ranges::copy(code.first(bundle.size), bundle.bytes.begin());

    const std::string_view units = template_units[template_field.of(bundle.bytes[0]) / 2];
    bundle.valid = bundle.size == ia64_bundle::full_size && !units.empty();
    if (!bundle.valid)
        return bundle;

    for (std::size_t index = 0; index < ia64_bundle::slot_count; index += bundle.slots[index].step) {
        const unit decoding_unit = unit_of(units[index]);
        slot_bits value{slot_value(bundle.bytes, index)};
        if (decoding_unit == unit::x) {
            value = {.own = slot_value(bundle.bytes, index + 1), .long_part = value.own};
            bundle.slots[index].step = 2;
        }
        decode_slot(bundle.slots[index], decoding_unit, value, address.address64());
    }
    return bundle;
}

bool IA64Disassembler::next_in_bundle(instruction_record& record) const {
    auto& bundle = static_cast<ia64_bundle&>(record);
    if (!bundle.valid)
        return false;
    bundle.selected = (bundle.selected + bundle.selected_slot().step) % ia64_bundle::slot_count;
    return bundle.selected != 0;
}

instruction_limits IA64Disassembler::length_limits() const {
    constexpr std::size_t size = ia64_bundle::full_size;
    return {size, size, size, size};
}

void IA64Disassembler::write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                                         std::string_view /*format*/) {
    const ia64_bundle& bundle = fields_of(record);
    const highlight_escapes color(style);
    if (!bundle.valid)
        return write_data(out, bundle, color);

    fmt_append(out, "%s%d", color.comment, bundle.selected);
    if (bundle.selected_slot().form)
        write_slot(out, bundle.selected_slot(), color);
    else
        fmt_append(out, "       %-20s", "invalid");
}

} // namespace zq
