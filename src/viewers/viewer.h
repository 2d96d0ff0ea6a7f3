#pragma once
// The base of the views that fill a window and have function keys.

#include "core/flag_set.h"
#include "ui/view.h"

#include <functional>
#include <optional>

namespace zq {

enum class viewer_capability : std::uint8_t {
    none = 0,
    edit = 0x01,   // F2, F4, Esc
    go_to = 0x02,  // F5
    search = 0x04, // F7, Ctrl+F, Ctrl+L, Shift+F7
    replace = 0x08,
    resize = 0x10, // F8
    edit_search = edit | search,
    edit_goto_search = edit | go_to | search,
    all = edit | go_to | search | replace | resize,
};
template <> inline constexpr bool is_flag_set<viewer_capability> = true;

// What the key line shows for a function key; '~' first marks it as unavailable. Nothing: the key is not this view's.
using key_label = std::optional<std::string_view>;

// Answers msg_fkey_label and msg_fkey_execute through a function like zq_viewer::function_key. False for any other.
bool serve_function_key(view_msg& msg, const std::function<key_label(key_code, bool)>& function_key);

class zq_viewer : public zq_view {
public:
    void init(const bounds& area, std::string_view description, viewer_capability capabilities);
    void handle_msg(view_msg& msg) override;

    // `key` is `key_f1` to `key_f12`. With `execute`, the key's action is run as well.
    virtual key_label function_key(key_code /*key*/, bool /*execute*/) { return std::nullopt; }

    [[nodiscard]] bool can(viewer_capability capability) const { return has(capability_flags_, capability); }

private:
    void run_function_key(view_msg& key_msg);

    viewer_capability capability_flags_ = viewer_capability::none;
};

} // namespace zq
