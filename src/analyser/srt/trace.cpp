#include "analyser/srt/trace.h"

#include "analyser/srt/srt_x86.h"
#include "asm/x86/x86dis.h"
#include "core/fatal.h"

#include <utility>

namespace zq {
namespace {

constexpr int max_traced_instructions = 20;

// Shows the simplified change, and makes it unless it is to memory.
trace_row carry_out(state_mod change, srt_x86_state& state) {
    trace_row row;
    std::visit([](auto& value) { value.simplify(); }, change.value);
    row.value = std::visit([](const auto& value) { return value.expression_text(); }, change.value);
    if (const std::size_t* slot = std::get_if<std::size_t>(&change.place)) {
        row.place = srt_x86_reg_name(*slot);
        state[*slot] = std::move(change.value);
    } else {
        row.place = sym_int(std::get<sym_int_mem>(change.place)).expression_text();
    }
    return row;
}

} // namespace

bool can_trace(const Analyser& analyser) {
    return analyser.disasm() && analyser.disasm()->object_id() == x86dis::class_id;
}

std::vector<trace_row> srt_x86_trace(const Analyser& analyser, Address start) {
    check_invariant(can_trace(analyser), "can_trace(analyser)");
    std::vector<trace_row> rows;
    srt_x86_state state = srt_x86_init_state();
    Address at = start;
    for (int traced = 0; traced < max_traced_instructions && analyser.is_initialized(at); ++traced) {
        const auto* instruction = static_cast<const x86_instruction*>(analyser.decode_at(at));
        if (!instruction || !instruction->valid)
            break;
        std::string text(analyser.disasm()->format_instruction_default(*instruction, assembler_style));
        for (state_mod& change : srt_x86_exec_insn(state, *instruction)) {
            rows.push_back(carry_out(std::move(change), state));
            rows.back().instruction = std::exchange(text, {});
        }
        at = at.plus(instruction->size);
    }
    return rows;
}

} // namespace zq
