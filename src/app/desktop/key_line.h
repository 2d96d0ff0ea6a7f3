#pragma once
// The bottom row, which shows what F1 to F10 do in the view that has the keyboard.

#include "ui/view.h"

namespace zq {

class zq_keyline : public zq_view {
public:
    void init(const bounds& area) { zq_view::init(area, view_option::none, "zq_keyline"); }

    void draw() override;
    std::string_view default_palette_name() const override { return "keyline"; }

private:
    void draw_label(int x, int room, std::string_view label);
};

} // namespace zq
