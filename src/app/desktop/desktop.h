/*
 * Fills the whole area behind the windows with one shade glyph, in the body colour of the
 * "desktop" palette.
 */
#pragma once
// The pattern behind the windows.

#include "ui/glyphs.h"
#include "ui/view.h"

namespace zq {

class zq_desktop : public zq_view {
public:
    void init(const bounds& area) { zq_view::init(area, view_option::own_buffer, "zq_desktop"); }

    void draw() override { fill(0, 0, width(), height(), get_color(generic_role::body), glyph::medium_shade); }

    std::string_view default_palette_name() const override { return "desktop"; }
};

} // namespace zq
