/*
 * Declares a viewer of raw bytes and the line source it draws from. The source runs from offset 0
 * with an open end, and the viewer maps its rows to file offsets and back.
 */
#pragma once
// The first view of every binary window: the whole file as hexadecimal bytes and characters.

#include "ui/commands.h"
#include "viewers/lines/hex_sub.h"
#include "viewers/tagged/uformat_viewer.h"

namespace zq {

inline constexpr msg_id cmd_hex_entropy = command_id(0x5dc);
inline constexpr msg_id cmd_hex_line_length = command_id(0x5dd);

inline constexpr std::string_view hex_viewer_name = "hex";

// Shows the whole file, whether it grows or shrinks.
class zq_hex_file_sub : public zq_hex_sub {
public:
    void init(zq_streamfile& file) { zq_hex_sub::init(file, 0, rest_of_file); }
};

// The conversions here always yield a value, except number_to_pos, which checks the range first.
// The .cpp file dereferences the others without a test, so an override that returns nothing would
// break it.
class zq_hex_viewer : public zq_uformat_viewer {
public:
    void init(const bounds& area, zq_streamfile& file, zq_format_group* group);
    void handle_msg(view_msg& msg) override;

    owned<Object> create_vstate() override;
    void restore_vstate(const Object& state) override;
    std::optional<file_offset> pos_to_offset(const viewer_pos& pos) override;
    std::optional<viewer_pos> offset_to_pos(file_offset offset) override;
    std::optional<viewer_pos> number_to_pos(qword number) override;
    std::optional<eval_value> symbol_handler(std::string_view name) override;
    std::string position_indicator() override { return byte_position_text(); }
    std::optional<scroll_thumb> vscroll_info() override;

private:
    void show_byte(file_offset offset, int tag_group, file_offset top_offset);
    void show_entropy();
    void ask_for_line_length();

    // Set by init through add_sub and null before that; the conversions and the scroll information
    // need it.
    zq_hex_file_sub* hex_sub_ = nullptr;
};

owned<zq_view> hex_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
