#include "viewers/binary/assemble_dialog.h"

#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/text_list_box.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int max_instruction_text = 255;

constexpr view_size chooser_size{60, 15};
constexpr bounds titles_area{1, 0, 56, 1};
constexpr bounds list_area{1, 1, 56, 12};
enum chooser_column { opcode_column, disassembly_column, column_count };

using candidate_list = std::vector<encoding_candidate>;

// Asks until the text can be encoded; empty when cancelled.
candidate_list ask_for_instruction(Assembler& assembler, CpuAddress address, std::string text) {
    while (input_box(assembler.name(), "~instruction:", text, max_instruction_text, history_id::assembler)) {
        candidate_list candidates = assembler.assemble(text, address);
        if (!candidates.empty())
            return candidates;
        error_box("%s: %s", assembler.name(), assembler.error_text());
    }
    return {};
}

std::string opcode_text(const encoding_candidate& candidate) {
    std::string text;
    for (const std::uint8_t byte : candidate)
        fmt_append(text, "%02x ", byte);
    return text;
}

std::string disassembly_text(const encoding_candidate& candidate, CpuAddress address, Disassembler* disassembler) {
    if (!disassembler)
        return "<no disassembler>";
    const instruction_record& instruction = disassembler->decode_instruction(candidate, address);
    return std::string(disassembler->format_instruction(instruction, assembler_style, compact_instruction_format));
}

int compare_candidate_texts(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? three_way(a.size(), b.size()) : a.compare(b);
}

// Null when cancelled.
const encoding_candidate* choose_candidate(const candidate_list& candidates, CpuAddress address,
                                           Disassembler* disassembler, std::size_t preferred_length) {
    if (candidates.size() <= 1)
        return candidates.empty() ? nullptr : &candidates.front();

    const owned<zq_dialog> dialog = make_dialog(chooser_size, "choose opcode");
    auto& titles =
        dialog->insert(make<zq_listbox_title>(titles_area, std::vector<std::string>{"opcode", "disassembly"}));
    auto& list = dialog->insert(make<zq_text_listbox>(list_area, column_count));
    list.attach_title(titles);
    for (int id = 0; const encoding_candidate& candidate : candidates)
        list.add_entry(id++, {opcode_text(candidate), disassembly_text(candidate, address, disassembler)});
    list.sort({{opcode_column, compare_candidate_texts}});
    list.update();

    const auto preferred = std::ranges::find(candidates, preferred_length, std::ranges::size);
    if (preferred != candidates.end())
        list.goto_id(static_cast<int>(preferred - candidates.begin()));
    else
        list.goto_position(0);
    return dialog->run_dialog() == button_cancel ? nullptr : &candidates[list.cursor_id().value()];
}

// Where a relocation points, the file may hold the relocation's own data, over which the loader puts its value: a
// byte changed there would not be run, and would break the relocation.
std::optional<file_offset> relocation_data_changed(zq_format_viewer& viewer, const viewer_pos& pos, byte_span shown,
                                                   byte_span code) {
    const std::optional<file_offset> start = viewer.pos_to_offset(pos);
    for (std::size_t i = 0; start && i < code.size(); ++i) {
        const file_offset offset = *start + i;
        if (code[i] != shown[i] &&
            viewer.get_file().query({.command = file_command::is_relocation_data, .offset = offset, .length = 1}))
            return offset;
    }
    return std::nullopt;
}

// Half an instruction is never written.
void write_candidate(zq_format_viewer& viewer, const viewer_pos& pos, const encoding_candidate& code) {
    byte_vector old_code(code.size());
    if (viewer.read_at_pos(pos, old_code) < code.size())
        error_box("the instruction doesn't fit into the file");
    else if (const auto relocation = relocation_data_changed(viewer, pos, old_code, code))
        error_box("the byte at %08x holds a relocation, which the loader fills in; unrelocate to change the raw bytes",
                  *relocation);
    else if (viewer.request_edit_mode() && viewer.write_at_pos(pos, code) < code.size())
        error_box("couldn't write the instruction");
}

} // namespace

void assemble_dialog(zq_format_viewer& viewer, viewer_pos pos, CpuAddress address, Assembler& assembler,
                     Disassembler* disassembler, std::string default_text, std::size_t preferred_length) {
    const candidate_list candidates = ask_for_instruction(assembler, address, std::move(default_text));
    if (const encoding_candidate* chosen = choose_candidate(candidates, address, disassembler, preferred_length))
        write_candidate(viewer, pos, *chosen);
}

} // namespace zq
