#include "asm/x86/x86dis.h"

#include "asm/instruction_text.h"
#include "asm/x86/x86_decoder.h"
#include "asm/x86/x86_opcodes.h"
#include "asm/x86/x86_operand_text.h"
#include "core/store/object_stream.h"

namespace zq {
namespace {

constexpr std::size_t tab_width = 8;
constexpr instruction_limits limits{
    .min_length = 1, .max_length = x86_max_length, .min_look_back = 120, .look_back_per_line = 24};

std::string_view prefix_text(const x86_instruction& instruction) {
    switch (instruction.rep) {
    case x86_repeat::repz: return instruction.lock ? "lock repz" : "repz";
    case x86_repeat::repnz: return instruction.lock ? "lock repnz" : "repnz";
    default: return instruction.lock ? "lock" : "";
    }
}

x86_size load_size(zq_object_stream& stream, field_name name) {
    const std::uint32_t value = stream.get_int_hex(dword_field, name);
    if (value > to_underlying(x86_size::bits32))
        stream.fail();
    return value == to_underlying(x86_size::bits32) ? x86_size::bits32 : x86_size::bits16;
}

} // namespace

void x86dis::init(x86_mode mode) {
    Disassembler::init();
    mode_ = mode;
}

x86_instruction& x86dis::decode_instruction(byte_span code, CpuAddress address) {
    x86_decode(own_record(), code, address, mode_);
    return own_record();
}

instruction_limits x86dis::length_limits() const {
    return limits;
}

int x86dis::load(zq_object_stream& stream) {
    mode_.operand_size = load_size(stream, "opsize");
    mode_.address_size = load_size(stream, "addrsize");
    return stream.get_error();
}

void x86dis::store(zq_object_stream& stream) const {
    stream.put_int_hex(to_underlying(mode_.operand_size), dword_field, "opsize");
    stream.put_int_hex(to_underlying(mode_.address_size), dword_field, "addrsize");
}

void x86dis::write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                               std::string_view format) {
    const x86_instruction& instruction = fields_of(record);
    instruction_parts parts{.prefix = prefix_text(instruction),
                            .mnemonic = spelt_mnemonic(instruction, mnemonic_text_)};
    for (std::size_t i = 0; i < x86_max_operands && instruction.op[i].type != X86_OPTYPE_EMPTY; ++i) {
        operand_texts_[i].clear();
        x86_operand_text(operand_texts_[i], instruction, instruction.op[i], style);
        parts.operands[i] = operand_texts_[i];
    }
    expand_instruction_format(out, format, parts, style, tab_width);
}

std::string_view x86dis::spelt_mnemonic(const x86_instruction& instruction, std::string& buffer) {
    std::string_view mnemonic = instruction.mnemonic;
    if (!mnemonic.ends_with(x86_size_placeholder))
        return mnemonic;
    mnemonic.remove_suffix(x86_size_placeholder.size());
    buffer = mnemonic;
    return buffer += mnemonic_suffix(instruction.operand_size);
}

} // namespace zq
