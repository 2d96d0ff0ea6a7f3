#include "viewers/binary/clipboard_viewer.h"

#include "ui/clipboard.h"
#include "viewers/lines/hex_sub.h"
#include "viewers/lines/mask_sub.h"

namespace zq {
namespace {

std::string header_of(const zq_clipboard_copy_history& copy) {
    std::tm time{};
    localtime_r(&copy.time, &time);
    return fmt_string("*** %02d:%02d:%02d, size %qd(%xh), from %s", time.tm_hour, time.tm_min, time.tm_sec, copy.size,
                      copy.size, copy.source);
}

} // namespace

void zq_clipboard_viewer::init(const bounds& area) {
    zq_uformat_viewer::init(area, "clipboard", viewer_capability::edit_goto_search, *clipboard, nullptr);
    set_search_modes(search_modes::all);
    rebuild();
}

void zq_clipboard_viewer::handle_msg(view_msg& msg) {
    if (msg.msg != msg_content_changed || msg.data1.file() != clipboard) {
        zq_uformat_viewer::handle_msg(msg);
        return;
    }
    // The producers are left alone until the next drawing: the copy may be this very viewer's doing.
    up_to_date_ = up_to_date_ && copies_.size() == clipboard->copy_history().size();
    mark_dirty();
    clear_msg(msg);
}

void zq_clipboard_viewer::draw() {
    rebuild();
    zq_uformat_viewer::draw();
}

std::string zq_clipboard_viewer::position_indicator() {
    rebuild();
    return byte_position_text();
}

void zq_clipboard_viewer::rebuild() {
    if (up_to_date_)
        return;
    clear_subs();
    copies_.clear();
    for (const zq_clipboard_copy_history& copy : clipboard->copy_history()) {
        add_sub<zq_mask_sub>(copies_.size()).add_line(header_of(copy));
        copies_.push_back(&add_sub<zq_hex_sub>(copy.start, copy.size));
    }
    const auto [start, size] = clipboard->current_block();
    set_selection({start, start + size});
    up_to_date_ = true;
    complete_init();
}

void zq_clipboard_viewer::set_selection(selection_range selection) {
    zq_uformat_viewer::set_selection(selection);
    clipboard->set_current_block({selection.start, selection.size()});
}

std::optional<viewer_pos> zq_clipboard_viewer::number_to_pos(qword number) {
    for (zq_hex_sub* copy : copies_) {
        if (const std::optional<line_locator> line = copy->offset_to_line(number))
            return viewer_pos{copy, *line, 0, static_cast<int>(number - line->position)};
    }
    return std::nullopt;
}

} // namespace zq
