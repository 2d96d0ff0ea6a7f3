#pragma once
// The page that shows a file as raw 16- or 32-bit x86 code and patches it by assembling.

#include "asm/x86/x86asm.h"
#include "asm/x86/x86dis.h"
#include "ui/commands.h"
#include "viewers/tagged/uformat_viewer.h"

namespace zq {

constexpr msg_id cmd_disasm_assemble = command_id(0x7d0);
constexpr msg_id cmd_disasm_toggle_16_32 = command_id(0x7d1);

class zq_disasm_viewer : public zq_uformat_viewer {
public:
    void init(const bounds& area, std::string_view description, viewer_capability capabilities, zq_streamfile& file,
              zq_format_group* group, x86_size code_size);
    // Adds the lines of code, after those of any producer inserted before. To be called once.
    void add_code(file_offset offset, file_offset size);

    void handle_msg(view_msg& msg) override;
    key_label function_key(key_code key, bool execute) override;

    std::string position_indicator() override;
    std::optional<scroll_thumb> vscroll_info() override;
    std::optional<file_offset> pos_to_offset(const viewer_pos& pos) override;
    std::optional<viewer_pos> offset_to_pos(file_offset offset) override;
    std::optional<viewer_pos> number_to_pos(qword number) override;
    // "$" is the offset of the cursor's instruction.
    std::optional<eval_value> symbol_handler(std::string_view name) override;

protected:
    bool follow_link(line_locator target) override { return goto_offset(target.position, save_vstate::yes); }

private:
    [[nodiscard]] x86_mode mode() const { return {code_size_, code_size_}; }
    void assemble();
    void toggle_code_size();

    x86_size code_size_ = x86_size::bits32;
    owned<x86asm> assembler_;
    owned<x86dis> disassembler_;
    zq_sub* code_ = nullptr;
};

// The view factory of "disasm/x86". It takes every file.
owned<zq_view> disasm_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
