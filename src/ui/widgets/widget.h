#pragma once
// The base of the views that live in dialogs.

#include "ui/view.h"

namespace zq {

class zq_widget : public zq_view {
public:
    [[nodiscard]] std::string_view default_palette_name() const override { return "dialog"; }

    // Offers keys to handle_key and handle_hot_key; one that is taken is consumed and the widget marked dirty.
    void handle_msg(view_msg& msg) override;

protected:
    // A key that arrives while the widget has the focus.
    virtual bool handle_key(key_code) { return false; }
    // A key that the focused view left; only with view_option::postprocess.
    virtual bool handle_hot_key(key_code) { return false; }
};

} // namespace zq
