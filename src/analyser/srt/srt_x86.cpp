#include "analyser/srt/srt_x86.h"

#include "asm/x86/x86dis.h"
#include "core/exception.h"
#include "core/format.h"

#include <algorithm>
#include <climits>

namespace zq {
namespace {

using enum sym_operator;

constexpr auto flag_names = std::to_array<std::string_view>({"carry", "parity", "aux", "zero", "signed", "overflow"});

constexpr int first_high_byte_register = 4; // ah, ch, dh and bh are encoded behind al, cl, dl and bl
constexpr std::uint32_t shift_count_modulus = 32;
constexpr sym_int_const zero{0};
constexpr sym_int_const one{1};
constexpr sym_int_const stack_item{x86_dword};

std::size_t slot_of(const x86_operand& reg) {
    return reg.size == x86_byte ? reg.reg % first_high_byte_register : reg.reg;
}

// The changes that one instruction makes. All it reads comes from the state before the instruction.
class execution {
public:
    execution(const srt_x86_state& state, const x86_instruction& instruction)
        : state_(state), target_(instruction.op[0]), source_(instruction.op[1]) {}

    std::vector<state_mod> take_changes() { return std::move(changes_); }

    void add() {
        const sym_int sum = combine(plus, source());
        set_carry(sum, sum);
    }
    void sub() { set_carry(combine(minus, source()), target()); }
    void inc() { combine(plus, one); }
    void dec() { combine(minus, one); }
    void mul() { combine(times, source()); }
    void shl() { combine(times, shift_factor()); }
    void shr() { combine(divide, shift_factor()); }
    void and_bits() { combine(bit_and, source()); }
    void or_bits() { combine(bit_or, source()); }
    void xor_bits() {
        combine(bit_xor, source());
        set_flag(srt_x86_carry, sym_bool_const{false});
        set_flag(srt_x86_overflow, sym_bool_const{false});
    }
    void div() {
        const sym_int quotient = target().with(divide, source());
        set_target(quotient);
        set_register(x86_dx, target().with(remainder, source()));
        set_zero_and_signed(quotient);
    }
    void cmp() {
        const sym_int difference = target().with(minus, source());
        set_zero_and_signed(difference);
        set_carry(difference, target());
    }
    void test() { set_zero_and_signed(target().with(bit_and, source())); }
    void mov() { set_target(source()); }
    void lea() {
        if (source_.type != X86_OPTYPE_MEMORY)
            throw zq_msg_exception("internal error in %s at %d", "srt/srt_x86", __LINE__);
        set_target(address_of(source_.memory));
    }
    void push() {
        const sym_int top = register_value(x86_sp).with(minus, stack_item);
        set_register(x86_sp, top);
        changes_.push_back({stack_memory(top), target()});
    }
    void pop() {
        set_target(stack_memory(register_value(x86_sp)));
        set_register(x86_sp, register_value(x86_sp).with(plus, stack_item));
    }

private:
    const sym_int& register_value(std::size_t slot) const { return std::get<sym_int>(state_.at(slot)); }
    sym_int target() const { return srt_x86_eval_operand(target_); }
    sym_int source() const { return srt_x86_eval_operand(source_); }

    sym_int srt_x86_eval_operand(const x86_operand& operand) const {
        switch (operand.type) {
        case X86_OPTYPE_IMMEDIATE: return sym_int_const{operand.value};
        case X86_OPTYPE_REGISTER: return register_value(slot_of(operand));
        case X86_OPTYPE_MEMORY: return memory_of(operand);
        default: throw zq_msg_exception("unknown op type: %d", operand.type);
        }
    }

    sym_int address_of(const x86_memory& memory) const {
        const auto displacement = static_cast<std::uint32_t>(memory.displacement);
        if (!memory.has_registers())
            return sym_int_const{displacement};

        const bool indexed = memory.index != x86_no_register;
        sym_int address = register_value(indexed ? memory.index : memory.base);
        if (indexed && memory.scale > 1)
            address.append(times, sym_int_const{memory.scale});
        if (indexed && memory.base != x86_no_register)
            address.append(plus, register_value(memory.base));
        if (memory.displacement > 0)
            address.append(plus, sym_int_const{displacement});
        if (memory.displacement < 0)
            address.append(minus, sym_int_const{-displacement});
        return address;
    }

    sym_int_mem memory_of(const x86_operand& operand) const {
        return memory_term(address_of(operand.memory), operand.size, byte_order::little_endian);
    }

    static sym_int_mem stack_memory(const sym_int& address) {
        return memory_term(address, stack_item.value, byte_order::little_endian);
    }

    sym_int shift_factor() const {
        const std::optional<std::uint32_t> count = source().evaluate();
        if (!count)
            throw zq_msg_exception("shl/shr with non-constant operand not supported");
        return sym_int_const{1U << (*count % shift_count_modulus)};
    }

    void set_register(std::size_t slot, const sym_int& value) { changes_.push_back({slot, value}); }
    void set_flag(std::size_t slot, const sym_bool_token& value) { changes_.push_back({slot, sym_bool(value)}); }

    void set_target(const sym_int& value) {
        if (target_.type == X86_OPTYPE_REGISTER)
            set_register(slot_of(target_), value);
        else if (target_.type == X86_OPTYPE_MEMORY)
            changes_.push_back({memory_of(target_), value});
        else
            throw zq_msg_exception("unknown dest type: %d", target_.type);
    }

    // target := target `op` operand, with its zero and sign flags. Answers the new value.
    sym_int combine(sym_operator op, const sym_int& operand) {
        sym_int result = target().with(op, operand);
        set_target(result);
        set_zero_and_signed(result);
        return result;
    }

    // General registers and the memory operands of these instructions have 1, 2 or 4 bytes.
    std::uint32_t sign_bit() const { return 1U << (target_.size * CHAR_BIT - 1); }
    std::uint32_t carry_bit() const { return sign_bit() << 1U; }

    void set_zero_and_signed(sym_int result) {
        if (target_.size < x86_dword)
            result.append(bit_and, sym_int_const{carry_bit() - 1});
        set_flag(srt_x86_zero, sym_bool_intcmp{result, sym_relation::equal, zero});
        set_flag(srt_x86_signed, has_bit(result, sign_bit()));
    }

    // A result of 32 bits has no room for the carry, which is then set when `compared` is below the source.
    void set_carry(const sym_int& result, const sym_int& compared) {
        set_flag(srt_x86_carry, target_.size < x86_dword ? has_bit(result, carry_bit())
                                                         : sym_bool_intcmp{compared, sym_relation::less, source()});
    }

    static sym_bool_intcmp has_bit(const sym_int& value, std::uint32_t bit) {
        return {value.with(bit_and, sym_int_const{bit}), sym_relation::not_equal, zero};
    }

    const srt_x86_state& state_;
    const x86_operand& target_;
    const x86_operand& source_;
    std::vector<state_mod> changes_;
};

struct instruction_row {
    std::string_view mnemonic;
    void (execution::*run)();
};

constexpr instruction_row instructions[]{
    {"add", &execution::add},      {"and", &execution::and_bits}, {"cmp", &execution::cmp}, {"dec", &execution::dec},
    {"div", &execution::div},      {"inc", &execution::inc},      {"lea", &execution::lea}, {"mov", &execution::mov},
    {"mul", &execution::mul},      {"or", &execution::or_bits},   {"pop", &execution::pop}, {"push", &execution::push},
    {"sub", &execution::sub},      {"shl", &execution::shl},      {"shr", &execution::shr}, {"test", &execution::test},
    {"xor", &execution::xor_bits},
};

} // namespace

std::string_view srt_x86_reg_name(std::size_t slot) {
    if (slot < srt_x86_carry)
        return x86_register_name(static_cast<int>(slot), x86_dword);
    return flag_names[(slot - srt_x86_carry) % flag_names.size()];
}

srt_x86_state srt_x86_init_state() {
    srt_x86_state state;
    for (std::size_t slot = 0; slot < srt_x86_slot_count; ++slot) {
        const std::string name = fmt_string("i%s", srt_x86_reg_name(slot));
        if (slot < srt_x86_carry)
            state.emplace_back(sym_int(sym_int_symbol{name}));
        else
            state.emplace_back(sym_bool(sym_bool_symbol{name}));
    }
    return state;
}

std::vector<state_mod> srt_x86_exec_insn(const srt_x86_state& state, const x86_instruction& instruction) {
    const auto* row = std::ranges::find(instructions, instruction.mnemonic, &instruction_row::mnemonic);
    if (row == std::end(instructions)) {
        std::string buffer;
        throw zq_msg_exception("unsupported cmd: %s", x86dis::spelt_mnemonic(instruction, buffer));
    }
    execution step(state, instruction);
    (step.*row->run)();
    return step.take_changes();
}

} // namespace zq
