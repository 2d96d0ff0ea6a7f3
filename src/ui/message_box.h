#pragma once
// A text with a row of standard buttons.

#include "ui/dialog.h"
#include "ui/widgets/static_text.h"

namespace zq {

enum class box_buttons : std::uint32_t {
    ok = 0x01,
    cancel = 0x02,
    yes = 0x04, // shown only without ok
    no = 0x08,
    skip = 0x10, // shown only without no
    all = 0x20,
    none = 0x40,
};
template <> inline constexpr bool is_flag_set<box_buttons> = true;

// Both answer the value of the button that closed the box (button_yes, ...), button_cancel for Esc. Without bounds the
// box is centred and sized for its text, which may hold file names in UTF-8.
int message_box(const bounds& area, box_buttons buttons, std::string_view title, run_mode mode, text_align align,
                std::string_view text);
int message_box(box_buttons buttons, std::string_view title, run_mode mode, text_align align, std::string_view text);

template <class... A>
int message_box_printf(box_buttons buttons, std::string_view title, const char* format, const A&... args) {
    return message_box(buttons, title, run_mode::normal, text_align::center, fmt_string(format, args...));
}

template <class... A> void error_box(const char* format, const A&... args) {
    message_box_printf(box_buttons::ok, "error", format, args...);
}

template <class... A> void warning_box(const char* format, const A&... args) {
    message_box_printf(box_buttons::ok, "warning", format, args...);
}

template <class... A> void information_box(const char* format, const A&... args) {
    message_box_printf(box_buttons::ok, "information", format, args...);
}

// Asks with Yes and No; true for Yes.
template <class... A> [[nodiscard]] bool confirmation_box(const char* format, const A&... args) {
    return message_box_printf(box_buttons::yes | box_buttons::no, "confirmation", format, args...) == button_yes;
}

// Asks with Yes, No and Cancel; answers button_yes, button_no or button_cancel.
template <class... A> [[nodiscard]] int yes_no_cancel_box(const char* format, const A&... args) {
    return message_box_printf(box_buttons::yes | box_buttons::no | box_buttons::cancel, "confirmation", format,
                              args...);
}

// The usual place of a small box: six rows, two thirds of the application's width, centred.
[[nodiscard]] bounds center_bounds();

} // namespace zq
