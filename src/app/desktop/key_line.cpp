/*
 * Draws ten equal cells, each with a key's digit and the label that the modal root answers for it.
 * The labels are asked for anew on each draw, so none are kept here.
 */
#include "app/desktop/key_line.h"

#include "ui/dialog.h"

namespace zq {
namespace {

constexpr int key_count = 10;
constexpr char unavailable_mark = '~';

} // namespace

void zq_keyline::draw() {
    clear(get_color(generic_role::text_disabled));
    // At a width of 85 a cell has 8 columns, and the last 5 columns stay blank.
    const int cell_width = width() / key_count;
    for (int key = 1; key <= key_count; ++key) {
        const int x = (key - 1) * cell_width;
        // Key 10 shows as 0, since 10 % 10 is 0.
        put_char(x, 0, get_color(generic_role::text_shortcut), '0' + key % key_count);
        if (const view_msg label = send_msg(*modal_root, msg_fkey_label, key); label.answered())
            draw_label(x + 1, cell_width - 1, label.data1.text());
    }
}

void zq_keyline::draw_label(int x, int room, std::string_view label) {
    if (label.starts_with(unavailable_mark)) {
        print_text(x, 0, get_color(generic_role::text_disabled), label.substr(1));
        return;
    }
    fill(x, 0, room, 1, get_color(generic_role::text_focused), ' ');
    print_text(x, 0, get_color(generic_role::text_focused), label);
}

} // namespace zq
