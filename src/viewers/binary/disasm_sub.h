#pragma once
// Shows a range of the file as code, one instruction to a line, without any analysis.

#include "asm/disassembler.h"
#include "viewers/lines/linear_sub.h"

namespace zq {

// A locator's position is the offset of its instruction, which is also taken for its address. Every byte of the range
// can start a line. Numbers that lie inside the range are links.
class zq_disasm_sub : public zq_linear_sub {
public:
    // The disassembler must outlive the producer.
    void init(zq_streamfile& file, file_offset offset, file_offset size, Disassembler& disassembler,
              instruction_style style);

    line_locator first_line() override { return {offset()}; }
    line_locator last_line() override { return {size() == 0 ? offset() : end() - 1}; }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    // Decodes forward from some way back, so it may settle on other lines than next_line came by.
    int prev_line(line_locator& line, int count) override;

    std::optional<line_locator> offset_to_line(file_offset offset) override;
    std::optional<file_offset> line_to_offset(line_locator line) override { return line.position; }

private:
    [[nodiscard]] bool owns(line_locator line) const { return line.uid == 0 && contains(line.position); }
    // Decodes from the bytes before `limit`; null when none can be read.
    const instruction_record* decode(file_offset position, file_offset limit);
    // At least 1.
    std::size_t step_at(file_offset position, file_offset limit);
    void add_instruction_text(tagged_line& line, const instruction_record& instruction);

    Disassembler* disassembler_ = nullptr;
    instruction_style style_ = instruction_style::plain;
};

} // namespace zq
