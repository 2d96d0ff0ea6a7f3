/*
 * Implements what views have in common: place, visibility, focus, painting, palette and the
 * sending of messages. `bounds_` is the full rectangle on the screen and `visible_bounds_` the
 * part that drawing is clipped to. Changes mostly just mark the view dirty; a later redraw paints
 * it, either straight to the screen or into its own buffer, which is then copied there. `init` has
 * to run first, since it creates the handle that a view_ref shares, and `done` clears that handle.
 */
#include "ui/view.h"

#include "core/atom.h"
#include "ui/dialog.h"
#include "ui/idle.h"
#include "ui/screen.h"

#include <algorithm>

namespace zq {
namespace {

constexpr view_size smallest_window{25, 6};

// The rectangles of everything that is drawn after `view` and hides what is beneath it.
std::vector<bounds> covering_rectangles(const zq_view& view) {
    std::vector<bounds> covers;
    // A view is also hidden by whatever covers its owners, so the siblings are gathered on each
    // level up to the root.
    for (const zq_view* level = &view; level->owner(); level = level->owner()) {
        bool above = false;
        for (const zq_view* sibling : level->owner()->children()) {
            if (above && !sibling->has_option(view_option::transparent))
                covers.push_back(sibling->get_bounds());
            // Set after the test, so that a view does not count as its own cover; only the
            // siblings that follow it do.
            above |= sibling == level;
        }
    }
    return covers;
}

// `covers` is sorted by left edge.
bool span_visible(int row, int left, int right, const std::vector<bounds>& covers) {
    // `left` is the first cell not yet known to be covered. For the span 0 to 10, covers 0 to 4
    // and 3 to 12 push it to 4 and then 12, so nothing is visible. With covers 0 to 4 and 5 to 10
    // it stays at 4, a free cell. Unsorted, a cover from 4 to 10 would be passed over before one
    // from 0 to 4 moves `left` to 4.
    for (const bounds& cover : covers) {
        if (cover.contains(left, row))
            left = cover.right();
    }
    return left < right;
}

} // namespace

// The reference shares the view's handle, not the view. Taken before `init`, it has no handle and
// stays empty.
view_ref::view_ref(zq_view* view) : target_(view ? view->self_ : nullptr) {}

void zq_view::init(const bounds& area, view_option options, std::string_view description) {
    self_ = std::make_shared<zq_view*>(this);
    description_ = description;
    options_ = options;
    // Comes before use_own_buffer, which creates the buffer with these bounds.
    set_bounds(area);
    if (has_option(view_option::own_buffer))
        use_own_buffer();
    palette_name_ = default_palette_name();
    reload_palette();
}

void zq_view::done() {
    // Every view_ref to this view sees the null from here on; the handle itself lives until the
    // last of them is gone. It is missing if `init` never ran.
    if (self_)
        *self_ = nullptr;
    idle_unregister(*this);
    Object::done();
}

int zq_view::load(zq_object_stream&) {
    return 1;
}

void zq_view::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_draw: redraw(); return;
    case msg_dirty: mark_dirty(); return;
    case msg_config_changed: on_config_changed(); return;
    default: return;
    }
}

void zq_view::on_config_changed() {
    reload_palette();
    mark_dirty();
}

void zq_view::set_bounds(const bounds& area) {
    bounds_ = area;
    // No clipping happens here; `resize` calls update_visible_bounds afterwards for that.
    visible_bounds_ = area;
    if (own_buffer_)
        own_buffer_->set_bounds(area);
    mark_dirty();
}

void zq_view::move(int dx, int dy) {
    bounds_ = bounds_.moved(dx, dy);
    // The visible part moves along so that update_visible_bounds finds a difference only when the
    // clipping changes. A view that is wholly visible before and after keeps the picture in its
    // buffer and is not painted again.
    visible_bounds_ = visible_bounds_.moved(dx, dy);
    if (own_buffer_)
        own_buffer_->move(dx, dy);
    update_visible_bounds();
}

void zq_view::resize(int dw, int dh) {
    // A view never shrinks below one cell. One that is not resizable still gets its visible part
    // updated below, as its owner may have changed.
    if (has_option(view_option::resizable))
        set_bounds({bounds_.x, bounds_.y, std::max(1, bounds_.w + dw), std::max(1, bounds_.h + dh)});
    update_visible_bounds();
}

void zq_view::update_visible_bounds() {
    bounds visible = bounds_;
    if (owner_)
        visible = intersect_bounds(visible, owner_->visible_bounds());
    if (application)
        visible = intersect_bounds(visible, application->get_bounds());
    // An own buffer holds only the part that was visible when it was drawn.
    if (visible != visible_bounds_)
        mark_dirty();
    visible_bounds_ = visible;
}

view_size zq_view::min_size() const {
    return smallest_window;
}

bool zq_view::is_visible() const {
    std::vector<bounds> covers = covering_rectangles(*this);
    std::ranges::sort(covers, {}, &bounds::x);
    for (int row = visible_bounds_.y; row < visible_bounds_.bottom(); ++row) {
        if (span_visible(row, visible_bounds_.x, visible_bounds_.right(), covers))
            return true;
    }
    return false;
}

bool zq_view::focus(zq_view& view) {
    if (&view != this)
        return false;
    // A view that already has the focus still answers true, but gain_focus is not run again.
    if (!has_focus_)
        gain_focus();
    return true;
}

void zq_view::gain_focus() {
    mark_dirty();
    has_focus_ = true;
}

void zq_view::lose_focus() {
    mark_dirty();
    hide_cursor();
    has_focus_ = false;
}

bool zq_view::has_sole_selectable(const zq_view& view) const {
    return &view == this && selectable_count() == 1;
}

bool zq_view::is_sole_selectable() const {
    return owner_ && owner_->has_sole_selectable(*this);
}

void zq_view::redraw() {
    // Returning before mark_clean keeps a covered view dirty, so it is painted once it is
    // uncovered.
    if (!is_visible())
        return;
    // Without an own buffer there is no picture to fall back on, so the view draws on every
    // redraw.
    if (is_dirty() || !own_buffer_) {
        draw();
        mark_clean();
    }
    // Copied even when the view was clean, since other views may have painted over its cells on
    // the screen.
    if (own_buffer_)
        screen->copy_from(*own_buffer_, bounds_.x, bounds_.y, visible_bounds_);
}

void zq_view::use_own_buffer() {
    if (!own_buffer_)
        own_buffer_ = std::make_unique<drawbuf>(bounds_);
    set_option(view_option::own_buffer);
    mark_dirty();
}

void zq_view::use_screen_buffer() {
    own_buffer_.reset();
    set_option(view_option::own_buffer, false);
}

genericdrawbuf& zq_view::draw_buffer() {
    if (own_buffer_)
        return *own_buffer_;
    return *screen;
}

int zq_view::print_text(int x, int y, color_pair color, std::string_view text) {
    const int start = bounds_.x + x;
    const int first_shown = std::max(start, visible_bounds_.x);
    const std::size_t skipped = first_shown - start;
    // Also guards the call below: the first cell lies left of the visible right edge, so the
    // length is positive, and substr does not throw for a start past the end. With the view at
    // column 10 and visible from 12 to 14, "hello" at x = 0 skips two characters and prints "ll".
    if (!visible_bounds_.contains(first_shown, bounds_.y + y) || skipped >= text.size())
        return 0;
    return draw_buffer().print_text(first_shown, bounds_.y + y, color,
                                    text.substr(skipped, visible_bounds_.right() - first_shown));
}

void zq_view::put_char(int x, int y, color_pair color, char ch) {
    print_text(x, y, color, {&ch, 1});
}

void zq_view::fill(int x, int y, int w, int h, color_pair color, char ch) {
    // Clipped before it reaches the buffer, so callers may pass a rectangle that is larger than
    // the view.
    draw_buffer().fill(intersect_bounds({bounds_.x + x, bounds_.y + y, w, h}, visible_bounds_), color, ch);
}

void zq_view::clear(color_pair color) {
    draw_buffer().fill(visible_bounds_, color, ' ');
}

void zq_view::place_cursor(int x, int y, cursor_shape shape) {
    // A cursor outside the visible part is hidden; otherwise it would stay where it was last set.
    if (!visible_bounds_.contains(bounds_.x + x, bounds_.y + y)) {
        hide_cursor();
        return;
    }
    screen->set_cursor(bounds_.x + x, bounds_.y + y);
    screen->set_cursor_mode(shape == cursor_shape::block);
}

void zq_view::hide_cursor() {
    screen->hide_cursor();
}

void zq_view::set_palette_name(std::string_view name) {
    if (name == palette_name_)
        return;
    palette_name_ = name;
    reload_palette();
    mark_dirty();
}

void zq_view::reload_palette() {
    colors_ = load_palette(default_palette_class(), palette_name_);
}

view_msg send_msg(zq_view& view, msg_id msg, msg_data data1, msg_data data2) {
    const msg_type type = msg == msg_draw || msg == msg_dirty ? msg_type_broadcast : msg_type_focused;
    view_msg record{msg, type, std::move(data1), std::move(data2)};
    send_msg_record(view, record);
    return record;
}

view_msg broadcast_msg(zq_view& view, msg_id msg, msg_data data1, msg_data data2) {
    view_msg record{msg, msg_type_broadcast, std::move(data1), std::move(data2)};
    send_msg_record(view, record);
    return record;
}

void send_msg_record(zq_view& view, view_msg& msg) {
    // A disabled view gets no message at all, msg_draw included. The test for consumed messages
    // lets a caller offer one record to several views in turn and have it stop at the first that
    // takes it.
    if (view.is_enabled() && !msg.consumed())
        view.handle_msg(msg);
}

bool init_obj() {
    register_classes<zq_view, zq_group, zq_xgroup, zq_window, zq_frame, zq_scrollbar>();
    return true;
}

void done_obj() {
    // Has to name the same classes as init_obj, or one would stay registered.
    unregister_classes<zq_view, zq_group, zq_xgroup, zq_window, zq_frame, zq_scrollbar>();
}

} // namespace zq
