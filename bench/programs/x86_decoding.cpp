// Decodes, and decodes and formats, a file of 32-bit x86 code with our disassembler and with Zydis.

#include "asm/x86/x86dis.h"

#include <Zydis/Zydis.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace zq {
namespace {

// Room for the text of one instruction; the formatter is given this size along with the buffer.
constexpr std::size_t text_capacity = 256;

// Steps through the code; `step` answers the length of the instruction at an offset.
template <class Step> void sweep(benchmark::State& state, byte_span code, Step step) {
    // Counts over all iterations, not only the last, so that the reported items per second are
    // instructions per second.
    std::int64_t instructions = 0;
    for (auto _ : state) {
        // The step must never answer 0, or the offset would stand still and the loop would not
        // end.
        for (std::uint32_t offset = 0; offset < code.size(); ++instructions)
            offset += step(offset);
    }
    state.SetItemsProcessed(instructions);
}

void ours(benchmark::State& state, byte_span code, bool formats) {
    // Made before the sweep, so that the time of setting it up is not measured.
    const owned<Disassembler> disassembler = make<x86dis>(x86_mode32);
    sweep(state, code, [&](std::uint32_t offset) {
        const instruction_record& record =
            disassembler->decode_instruction(code.subspan(offset), CpuAddress::flat32(offset));
        // The text is used for nothing else, so DoNotOptimize keeps the compiler from dropping the
        // work of making it.
        if (formats)
            benchmark::DoNotOptimize(
                disassembler->format_instruction_default(record, instruction_style::x86_compact_memory));
        return disassembler->instruction_size(record);
    });
}

void zydis(benchmark::State& state, byte_span code, bool formats) {
    ZydisDecoder decoder;
    ZydisDecoderInit(&decoder, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32);
    ZydisFormatter formatter;
    ZydisFormatterInit(&formatter, ZYDIS_FORMATTER_STYLE_INTEL);
    ZydisDecodedInstruction instruction;
    std::array<ZydisDecodedOperand, ZYDIS_MAX_OPERAND_COUNT> operands;
    std::array<char, text_capacity> text;
    // The return type is spelled out because the two returns differ in type, int and the type of
    // the length field, and deduction would fail.
    sweep(state, code, [&](std::uint32_t offset) -> std::size_t {
        // Bytes that do not decode count as an instruction of length 1: after a failure at offset
        // 5 the sweep goes on at 6.
        if (ZYAN_FAILED(
                ZydisDecoderDecodeFull(&decoder, &code[offset], code.size() - offset, &instruction, operands.data())))
            return 1;
        // Only the visible operands are passed, not those the instruction merely implies. The
        // offset serves as the run-time address, from which the targets of relative branches are
        // worked out.
        if (formats)
            ZydisFormatterFormatInstruction(&formatter, &instruction, operands.data(),
                                            instruction.operand_count_visible, text.data(), text.size(), offset,
                                            nullptr);
        return instruction.length;
    });
}

} // namespace
} // namespace zq

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the options it knows, so just the program's name and the
    // file should be left.
    if (argc != 2) {
        std::fputs("usage: bench_x86_decoding FILE\n", stderr);
        return 1;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const zq::byte_vector code{std::istreambuf_iterator<char>(file), {}};
    benchmark::RegisterBenchmark("ours/decode", zq::ours, code, false);
    benchmark::RegisterBenchmark("zydis/decode", zq::zydis, code, false);
    benchmark::RegisterBenchmark("ours/format", zq::ours, code, true);
    benchmark::RegisterBenchmark("zydis/format", zq::zydis, code, true);
    benchmark::RunSpecifiedBenchmarks();
}
