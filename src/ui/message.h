#pragma once
// The record through which views receive every event, and the numbers of the messages. Commands are in commands.h.

#include "core/object.h"
#include "ui/keys.h"
#include "ui/view_ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace zq {

class zq_streamfile;

using msg_id = std::uint32_t;

constexpr msg_id msg_empty = 0;               // a consumed message; everyone ignores it
constexpr msg_id msg_answer = 1;              // an answered query; data1: the answer
constexpr msg_id msg_draw = 2;                // broadcast
constexpr msg_id msg_key_pressed = 3;         // see view_msg::key
constexpr msg_id msg_close_window = 4;        // data1: the window
constexpr msg_id msg_complete_init = 5;       // a new viewer completes its set-up
constexpr msg_id msg_fkey_execute = 6;        // data1: 1 to 12
constexpr msg_id msg_fkey_label = 7;          // data1: 1 to 12; answer: the label, '~' first when unavailable
constexpr msg_id msg_close_dialog = 10;       // data1: the result, 0 to cancel
constexpr msg_id msg_dirty = 11;              // broadcast
constexpr msg_id msg_config_changed = 12;     // broadcast
constexpr msg_id msg_may_close = 13;          // broadcast to a window; clearing it means no
constexpr msg_id msg_content_changed = 14;    // data1: the changed file, or nothing
constexpr msg_id msg_scroll_info = 15;        // data1: a scroll_query; answer: a text or a scroll_thumb
constexpr msg_id msg_get_analyser = 16;       // answer: the analyser, borrowed
constexpr msg_id msg_set_analyser = 17;       // data1: a stored analyser, owned; cleared by the page it fits
constexpr msg_id msg_file_opened = 18;        // broadcast to a new binary window
constexpr msg_id msg_get_local_menu = 19;     // answer: a new menu, owned
constexpr msg_id msg_project_changed = 20;    // broadcast
constexpr msg_id msg_push_view_state = 21;    // data1: the state, owned; data2: the view
constexpr msg_id msg_restore_view_state = 22; // data1: the state, borrowed
constexpr msg_id msg_goto_offset = 23;        // data1: a file offset; left as it is when the view cannot show it
constexpr msg_id msg_file_size_changed = 100;
constexpr msg_id msg_log_changed = 101;

enum msg_type {
    msg_type_focused,    // along the focus path
    msg_type_broadcast,  // to a group and everything in it
    msg_type_preprocess, // the pass before the focused child
    msg_type_postprocess // the pass after it
};

enum class scroll_query { position_text = 1, horizontal = 2, vertical = 3 };

// The thumb of a scroll bar, in percent. A size of 100 hides the bar.
struct scroll_thumb {
    static constexpr int whole = 100;
    int position = 0;
    int size = whole;
};

// One value carried by a message. Reading it as something it is not gives 0, an empty text or null.
class msg_data {
public:
    msg_data() = default;
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> msg_data(T number)
        : value_(static_cast<std::int64_t>(number)) {}
    msg_data(std::string text) : value_(std::move(text)) {}
    msg_data(std::string_view text) : value_(std::string(text)) {}
    msg_data(const char* text) : value_(std::string(text)) {}
    msg_data(scroll_thumb thumb) : value_(thumb) {}
    msg_data(zq_streamfile* file) : value_(file) {}
    msg_data(zq_view* view) : value_(view_ref(view)) {}
    msg_data(Object* borrowed) : value_(borrowed) {}
    template <class T> msg_data(owned<T> object) : value_(owned<Object>(std::move(object))) {}

    // number(), number<file_offset>(), number<scroll_query>()
    template <class T = int> [[nodiscard]] T number() const {
        const auto* number = std::get_if<std::int64_t>(&value_);
        return static_cast<T>(number ? *number : 0);
    }
    [[nodiscard]] std::string_view text() const;
    [[nodiscard]] scroll_thumb thumb() const;
    [[nodiscard]] zq_streamfile* file() const;

    // The view or other object, borrowed. Null for a view that has been closed since the message was made.
    template <class T> [[nodiscard]] T* object() const { return dynamic_cast<T*>(any_object()); }

    // Takes over an object that the message owns.
    template <class T> [[nodiscard]] owned<T> take() {
        auto* held = std::get_if<owned<Object>>(&value_);
        return held ? take_as<T>(*held) : nullptr;
    }

private:
    [[nodiscard]] Object* any_object() const;

    std::variant<std::monostate, std::int64_t, std::string, scroll_thumb, zq_streamfile*, view_ref, Object*,
                 owned<Object>>
        value_;
};

struct view_msg {
    msg_id msg = msg_empty;
    msg_type type = msg_type_focused;
    msg_data data1;
    msg_data data2;

    // The key of a msg_key_pressed.
    [[nodiscard]] key_code key() const { return data1.number<key_code>(); }

    void answer(msg_data value) {
        msg = msg_answer;
        data1 = std::move(value);
    }
    [[nodiscard]] bool answered() const { return msg == msg_answer; }
    [[nodiscard]] bool consumed() const { return msg == msg_empty; }
};

// Marks the message as handled.
inline void clear_msg(view_msg& msg) {
    msg.msg = msg_empty;
    msg.type = msg_type_focused;
}

} // namespace zq
