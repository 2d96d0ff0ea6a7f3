/*
 * Helpers for building a format's pages and for moving between them. Blocks are added to a page
 * and handed back for the caller to fill, while other pages are found by searching the view tree
 * for a name.
 */
#include "formats/common/pages.h"

#include "core/log.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "viewers/binary/hex_viewer.h"
#include "viewers/lines/collapsable_sub.h"

namespace zq {

void log_found_header(const zq_streamfile& file, std::string_view format, file_offset offset) {
    log_message(log_level::information, "%s: %s: found header at %08x", file.get_filename(), format, offset);
}

void log_relocation_layer(const zq_streamfile& file, std::string_view format) {
    log_message(log_level::information, "%s: %s: relocations present, relocation simulation layer enabled",
                file.get_filename(), format);
}

void report_fault(std::string_view text) {
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    log_message(log_level::warning, "%s", text);
    error_box("%s", text);
}

zq_mask_sub& add_block(zq_uformat_viewer& page, std::uint64_t uid, std::string_view title) {
    zq_mask_sub& lines = page.add_sub<zq_mask_sub>(uid);
    lines.add_line(title);
    return lines;
}

zq_mask_sub& add_folded_block(zq_uformat_viewer& page, std::uint64_t uid, std::string_view title) {
    auto block = make<zq_mask_sub>(page.get_file(), uid);
    // Taken before the move: the block then belongs to the collapsable producer, and the reference
    // stays good for adding lines.
    zq_mask_sub& lines = *block;
    page.add_sub<zq_collapsable_sub>(std::move(block), title);
    return lines;
}

// Searches depth first, testing a child before its descendants, so the first match in tab order
// wins. The root's own name is not tested.
zq_view* find_view(zq_view& root, std::string_view name) {
    for (zq_view* child : root.tab_order()) {
        if (zq_view* found = child->description() == name ? child : find_view(*child, name))
            return found;
    }
    return nullptr;
}

void show_in_hex_view(zq_format_group& group, file_offset offset, file_offset size) {
    // Goes up one level at most, so that a nested format's group searches the group around it.
    zq_format_group& outermost = group.get_group() ? *group.get_group() : group;
    auto* hex = find_page<zq_format_viewer>(outermost, hex_viewer_name);
    if (!hex)
        return;
    hex->goto_offset(offset, save_vstate::no);
    // A size from a header may lie, and the block operations trust the selection.
    const file_offset end = std::min(offset + size, hex->get_file().get_size());
    // Both ends are capped: in a file of 0x800 bytes, offset 0x100 with size 0x1000 selects 0x100
    // to 0x800, and offset 0x900 gives an empty selection at 0x800.
    hex->set_selection({std::min(offset, end), end});
    application->focus(*hex);
}

} // namespace zq
