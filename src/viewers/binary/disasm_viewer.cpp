#include "viewers/binary/disasm_viewer.h"

#include "core/format.h"
#include "ui/menus/context_menu.h"
#include "viewers/binary/assemble_dialog.h"
#include "viewers/binary/disasm_sub.h"

#include <algorithm>

namespace zq {
namespace {

constexpr menu_row local_menu[]{
    {"~Assemble", cmd_disasm_assemble, "Ctrl+A", key_ctrl_a},
    {"~Toggle 16/32", cmd_disasm_toggle_16_32},
};

// How much of the file a line counts for in the scroll bar.
constexpr file_offset thumb_bytes_per_line = 16;

} // namespace

void zq_disasm_viewer::init(const bounds& area, std::string_view description, viewer_capability capabilities,
                            zq_streamfile& file, zq_format_group* group, x86_size code_size) {
    zq_uformat_viewer::init(area, description, capabilities, file, group);
    code_size_ = code_size;
    assembler_ = make<x86asm>(mode());
    disassembler_ = make<x86dis>(mode());
}

void zq_disasm_viewer::add_code(file_offset offset, file_offset size) {
    code_ = &add_sub<zq_disasm_sub>(offset, size, *disassembler_, instruction_style::x86_compact_memory);
}

void zq_disasm_viewer::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_get_local_menu: msg.answer(make<zq_context_menu>("~Local-Disasm", local_menu)); return;
    case msg_file_size_changed: restart_after_resize(msg); return;
    case cmd_disasm_assemble: assemble(); break;
    case cmd_disasm_toggle_16_32: toggle_code_size(); break;
    default: zq_uformat_viewer::handle_msg(msg); return;
    }
    clear_msg(msg);
}

key_label zq_disasm_viewer::function_key(key_code key, bool execute) {
    if (key != key_f8)
        return zq_uformat_viewer::function_key(key, execute);
    if (execute)
        send_msg(*this, cmd_disasm_toggle_16_32);
    return code_size_ == x86_size::bits16 ? "use32" : "use16";
}

std::string zq_disasm_viewer::position_indicator() {
    const std::optional<file_offset> offset = current_offset();
    return offset ? fmt_string(" %s %08x/%u ", in_edit_mode() ? "edit" : "view", *offset, *offset) : "?";
}

std::optional<scroll_thumb> zq_disasm_viewer::vscroll_info() {
    const file_offset size = get_file().get_size();
    const file_offset first = pos_to_offset(top()).value_or(0);
    if (first >= size)
        return std::nullopt;
    return percent_thumb(first, std::min(thumb_bytes_per_line * get_bounds().h, size - first), size);
}

std::optional<file_offset> zq_disasm_viewer::pos_to_offset(const viewer_pos& pos) {
    return pos.sub == code_ ? std::optional(pos.line.position) : std::nullopt;
}

std::optional<viewer_pos> zq_disasm_viewer::offset_to_pos(file_offset offset) {
    return viewer_pos{code_, {offset}};
}

std::optional<viewer_pos> zq_disasm_viewer::number_to_pos(qword number) {
    return code_->offset_to_line(number) ? offset_to_pos(number) : std::nullopt;
}

std::optional<eval_value> zq_disasm_viewer::symbol_handler(std::string_view name) {
    if (const std::optional<file_offset> offset = pos_to_offset(cursor()); offset && name == "$")
        return eval_value::from_qword(*offset);
    return zq_uformat_viewer::symbol_handler(name);
}

void zq_disasm_viewer::assemble() {
    const std::optional<file_offset> offset = pos_to_offset(cursor());
    const byte_vector code = offset ? get_file().bytes_at(*offset, x86_max_length) : byte_vector{};
    if (code.empty())
        return;
    const CpuAddress address = CpuAddress::flat32(low_dword(*offset));
    const x86_instruction& instruction = disassembler_->decode_instruction(code, address);
    const std::string text(disassembler_->format_instruction(instruction, assembler_style, compact_instruction_format));
    assemble_dialog(*this, cursor(), address, *assembler_, disassembler_.get(), text, instruction.size);
}

void zq_disasm_viewer::toggle_code_size() {
    code_size_ = other_size(code_size_);
    assembler_->set_mode(mode());
    disassembler_->set_mode(mode());
    mark_dirty();
}

owned<zq_view> disasm_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    auto viewer =
        make<zq_disasm_viewer>(area, "disasm/x86", viewer_capability::edit_goto_search, file, &group, x86_size::bits32);
    viewer->add_code(0, rest_of_file);
    return viewer;
}

} // namespace zq
