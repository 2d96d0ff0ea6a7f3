#pragma once
// Palettes: a class fixes the roles, and a name chooses a colour scheme under "palette/CLASS/" in the registry.

#include "core/color.h"
#include "core/flag_set.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace zq {

enum class palette_class { generic, tags, syntax, analyser };

enum class generic_role {
    body,
    text_focused,
    text_unfocused,
    text_shortcut,
    text_shortcut_selected,
    text_selected,
    text_disabled,
    frame_focused,
    frame_unfocused,
    frame_move_resize,
    frame_killer,
    scrollbar,
    input_focused,
    input_unfocused,
    input_selected,
    input_clip_chars,
    button_focused,
    button_unfocused,
    button_shadow,
    button_shortcut,
    list_focused_selected,
    list_focused_unselected,
    list_unfocused_selected,
    list_unfocused_unselected,
    cluster_focused,
    cluster_unfocused,
    cluster_shortcut,
};

enum class tags_role {
    edit_cursor_select,
    edit_cursor_edit,
    edit_cursor_unfocused,
    edit_selected,
    edit_modified,
    edit,
    sel_cursor_focused,
    sel_cursor_unfocused,
    sel,
};

enum class syntax_role {
    whitespace,
    comment,
    identifier,
    reserved,
    integer_number,
    float_number,
    string,
    character,
    symbol,
    preprocess,
    meta,
};

enum class analyser_role { normal, label, comment, string, number, symbol_character };

// What a role without an entry is drawn in.
inline constexpr color_pair missing_color = make_color_pair(color::light_grey, color::red);

// The colours of a class, indexed by role.
using view_palette = std::vector<color_pair>;

// Never fails: roles that the scheme lacks get missing_color.
view_palette load_palette(palette_class type, std::string_view name);

template <class Role>
requires std::is_enum_v<Role> color_pair palette_color(const view_palette& palette, Role role) {
    const auto index = static_cast<std::size_t>(role);
    return index < palette.size() ? palette[index] : missing_color;
}

bool init_pal();
void done_pal();

} // namespace zq
