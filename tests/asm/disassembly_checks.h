#pragma once
// What the tests of the Alpha, IA-64, IL and Java disassemblers share.

#include "asm/disassembler.h"
#include "support/files.h"
#include "support/tools.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zq::test {

// The words between any of the separators.
inline std::vector<std::string> split_at(std::string text, std::string_view separators) {
    std::ranges::replace_if(
        text, [&](char c) { return separators.find(c) != separators.npos; }, ' ');
    return split_words(text);
}

// What objdump prints behind the address and the bytes, one text for each line that has one.
inline std::vector<std::string> objdump_texts(const std::string& objdump, const std::string& machine, byte_span code) {
    const scratch_dir dir;
    std::vector<std::string> texts;
    for (const std::string& line :
         split_lines(run_tool({objdump, "-Dz", "-bbinary", "-m", machine, dir.write("code", code)}))) {
        const std::size_t bytes = line.find('\t');
        const std::size_t text = bytes == line.npos ? bytes : line.find('\t', bytes + 1);
        if (text != line.npos)
            texts.push_back(line.substr(text + 1));
    }
    return texts;
}

struct text_case {
    std::string_view hex;
    std::size_t size;
    std::string_view text; // the slots of a bundle are joined by line breaks
};

inline void expect_texts(Disassembler& disassembler, CpuAddress address, instruction_style style,
                         std::initializer_list<text_case> cases) {
    for (const text_case& expected : cases) {
        const auto record =
            disassembler.copy_instruction(disassembler.decode_instruction(from_hex(expected.hex), address));
        std::string text(disassembler.format_instruction_default(*record, style));
        while (disassembler.next_in_bundle(*record))
            text.append("\n").append(disassembler.format_instruction_default(*record, style));
        EXPECT_EQ(text, expected.text) << expected.hex;
        EXPECT_EQ(disassembler.instruction_size(*record), expected.size) << expected.hex;
    }
}

// Decodes random bytes at every length, each time from a block of just that size, which the sanitizer guards.
inline void expect_progress_on_any_bytes(Disassembler& disassembler) {
    const std::size_t max_length = disassembler.length_limits().max_length;
    const byte_vector noise = random_bytes(4096);
    for (auto start = noise.begin(); start + max_length < noise.end(); ++start) {
        for (std::size_t length = 0; length <= max_length; ++length) {
            const auto& record = disassembler.decode_instruction(byte_vector(start, start + length), {});
            disassembler.format_instruction_default(record, instruction_style::highlight);
            if (length == 0 || length == max_length)
                continue;
            ASSERT_GE(disassembler.instruction_size(record), 1U);
            ASSERT_LE(disassembler.instruction_size(record), length);
        }
    }
}

} // namespace zq::test
