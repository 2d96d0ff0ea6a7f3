#pragma once
// Scroll bars, and the arithmetic of their thumbs.

#include "ui/view.h"

#include <optional>

namespace zq {

enum class orientation { horizontal, vertical };

// Draws with the palette of its owner, like any other child, and shows nothing while it is disabled.
class zq_scrollbar : public zq_view {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x05");

    void init(const bounds& area, orientation direction);
    [[nodiscard]] object_id_t object_id() const override { return class_id; }

    // Enables the bar, or disables it for a thumb that covers everything.
    void set_thumb(scroll_thumb thumb);
    void draw() override;

private:
    orientation direction_ = orientation::vertical;
    scroll_thumb thumb_{0, 0};
};

// Paints a bar along a row or column of a view, for views that scroll without a window's help.
void draw_scrollbar(zq_view& view, const bounds& area, orientation direction, scroll_thumb thumb);

// The thumb for `size` units shown from `start` out of `total`; nothing when there is nothing to scroll.
[[nodiscard]] std::optional<scroll_thumb> percent_thumb(std::uint64_t start, std::uint64_t size, std::uint64_t total);

} // namespace zq
