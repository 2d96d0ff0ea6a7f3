/*
 * Reads a message's value as the type asked for and falls back to an empty one when it holds
 * something else.
 */
#include "ui/message.h"

#include "ui/view.h"

namespace zq {
namespace {

template <class T, class Variant> T value_or_default(const Variant& value) {
    const T* held = std::get_if<T>(&value);
    return held ? *held : T{};
}

} // namespace

std::string_view msg_data::text() const {
    // The result points into the message's own string and ends with it, for instance when answer()
    // replaces data1.
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : std::string_view();
}

scroll_thumb msg_data::thumb() const {
    return value_or_default<scroll_thumb>(value_);
}

zq_streamfile* msg_data::file() const {
    return value_or_default<zq_streamfile*>(value_);
}

Object* msg_data::any_object() const {
    if (const auto* view = std::get_if<view_ref>(&value_))
        return view->get();
    // An owned object is only lent here; take() is what moves it out.
    if (const auto* held = std::get_if<owned<Object>>(&value_))
        return held->get();
    return value_or_default<Object*>(value_);
}

} // namespace zq
