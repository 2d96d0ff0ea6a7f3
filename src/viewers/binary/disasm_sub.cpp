#include "viewers/binary/disasm_sub.h"

#include "asm/symbol_hook.h"
#include "asm/x86/x86_instruction.h"
#include "core/format.h"
#include "viewers/lines/pending_links.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::size_t byte_columns = x86_max_length;
constexpr std::size_t byte_column_width = 2;
// Decoding falls into step with the real instructions after a few, so even a single line back starts this many before.
constexpr int min_lines_looked_back = 6;

} // namespace

void zq_disasm_sub::init(zq_streamfile& file, file_offset offset, file_offset size, Disassembler& disassembler,
                         instruction_style style) {
    zq_linear_sub::init(file, offset, size);
    disassembler_ = &disassembler;
    style_ = style;
}

std::optional<tagged_line> zq_disasm_sub::get_line(line_locator line) {
    if (!owns(line))
        return std::nullopt;
    const instruction_record* instruction = decode(line.position, end());
    const std::size_t length = instruction ? disassembler_->instruction_size(*instruction) : 0;

    tagged_line text(fmt_string("%08x ", line.position));
    for (std::size_t i = 0; i < byte_columns; ++i) {
        if (i < length)
            text << tag_make_edit_byte(line.position + i);
        else
            text.add_blanks(byte_column_width);
    }
    text << " ";
    if (instruction)
        add_instruction_text(text, *instruction);
    else
        text << "db ?";
    return text;
}

int zq_disasm_sub::next_line(line_locator& line, int count) {
    if (!owns(line))
        return 0;
    int moved = 0;
    for (; moved < count; ++moved) {
        const file_offset next = line.position + step_at(line.position, end());
        if (next >= end())
            break;
        line.position = next;
    }
    return moved;
}

int zq_disasm_sub::prev_line(line_locator& line, int count) {
    if (!owns(line) || count <= 0)
        return 0;
    const file_offset look_back = byte_columns * static_cast<file_offset>(std::max(count, min_lines_looked_back));
    std::vector<file_offset> starts;
    for (file_offset start = line.position - std::min(look_back, line.position - offset()); start < line.position;
         start += step_at(start, line.position))
        starts.push_back(start);

    const std::size_t moved = std::min<std::size_t>(count, starts.size());
    if (moved > 0)
        line.position = starts[starts.size() - moved];
    return static_cast<int>(moved);
}

std::optional<line_locator> zq_disasm_sub::offset_to_line(file_offset offset) {
    return contains(offset) ? std::optional(line_locator{offset}) : std::nullopt;
}

const instruction_record* zq_disasm_sub::decode(file_offset position, file_offset limit) {
    std::array<std::uint8_t, byte_columns> code;
    const mutable_byte_span wanted = mutable_byte_span(code).first(std::min(code.size(), limit - position));
    const byte_span read = wanted.first(file().read_at(position, wanted));
    return read.empty() ? nullptr : &disassembler_->decode_instruction(read, CpuAddress::flat32(low_dword(position)));
}

std::size_t zq_disasm_sub::step_at(file_offset position, file_offset limit) {
    const instruction_record* instruction = decode(position, limit);
    return instruction ? disassembler_->instruction_size(*instruction) : 1;
}

void zq_disasm_sub::add_instruction_text(tagged_line& line, const instruction_record& instruction) {
    pending_links links;
    const scoped_symbol_hook disasm_symbol_link([&](CpuAddress target) -> std::optional<std::string> {
        if (!contains(target.offset()))
            return std::nullopt;
        return links.add({target.offset()}, fmt_string("0x%x", target.offset()));
    });
    links.append_to(line, disassembler_->format_instruction_default(instruction, style_));
}

} // namespace zq
