/*
 * Keeps children in drawing order, bottom first, and passes messages, focus, size changes and form
 * data on to them. `focus` and `select` search the children recursively for the wanted view, and
 * each group on the way makes the child that holds it current and raises it. As this reorders the
 * children, Tab order and form data go by a separate index given at insertion. Handlers may close
 * views while a message is under way, so routing holds `view_ref`s and tests them before each use.
 */
#include "ui/group.h"

#include "core/fatal.h"

#include <algorithm>
#include <utility>

namespace zq {
namespace {

bool is_selectable(const zq_view* view) {
    return view && view->has_option(view_option::selectable);
}

// Once this is true, the message goes to no further view.
bool is_settled(const view_msg& msg) {
    return msg.consumed() || msg.answered();
}

// Each direction follows its own rule. With dw 5 and dh -2, a view that stretches horizontally and
// moves vertically gets `move(0, -2)` and `resize(5, 0)`.
void adjust_child(zq_view& view, int dw, int dh) {
    const resize_rule rule = view.get_resize_rule();
    const auto part = [](on_resize given, on_resize wanted, int change) { return given == wanted ? change : 0; };
    // Also a view that stays is moved, by nothing: more or less of it may be visible now.
    view.move(part(rule.horizontal, on_resize::move, dw), part(rule.vertical, on_resize::move, dh));
    if (rule.horizontal == on_resize::stretch || rule.vertical == on_resize::stretch)
        view.resize(part(rule.horizontal, on_resize::stretch, dw), part(rule.vertical, on_resize::stretch, dh));
}

} // namespace

void zq_group::init(const bounds& area, view_option options, std::string_view description) {
    zq_view::init(area, options, description);
    set_resize_rule(stretch_with_owner);
}

void zq_group::done() {
    // Emptied first: a child's `done` may still send messages through this group.
    current_ = nullptr;
    for (child& each : std::exchange(children_, {})) {
        // The link to the owner is cut while the view surely still exists. For a borrowed child
        // the reset below frees nothing, and the view lives on without an owner.
        each.view->set_owner(nullptr);
        each.ownership.reset();
    }
    zq_view::done();
}

void zq_group::attach(zq_view& view, owned<zq_view> ownership) {
    if (current_ && current_->has_focus())
        current_->lose_focus();
    // The group takes over these options from its children. Its own owner's `deliver` chooses
    // receivers by them and would otherwise pass the group by.
    set_option(view.options() & (view_option::preprocess | view_option::postprocess));
    if (!get_palette_name().empty() && view.default_palette_class() == default_palette_class())
        view.set_palette_name(get_palette_name());

    // The counter is never lowered, so indexes stay unique: after 0, 1, 2 and the removal of 1,
    // the next child gets 3.
    children_.push_back({&view, std::move(ownership), inserted_count_++});
    view.set_owner(this);
    // From here on the child's bounds are on the screen: x 2 in a group at x 10 with a border of 1
    // becomes 13. `remove` takes the same amount off again.
    view.move(get_bounds().x + border_width(), get_bounds().y + border_width());

    // The first child becomes current even if it can't be selected, but gives way to the first one
    // that can. Later children leave the current one in place.
    if (!current_ || (!is_selectable(current_) && is_selectable(&view)))
        current_ = &view;
    if (is_selectable(current_))
        make_current(*current_);
}

owned<zq_view> zq_group::remove(zq_view& view) {
    const auto place = find_child(view);
    check_invariant(place != children_.end(), "the view is a child");
    // Taken out before the erase, which would otherwise destroy an owned view that is still needed
    // below.
    owned<zq_view> ownership = std::move(place->ownership);
    const auto next = children_.erase(place);
    // The heir is the child drawn just above the removed one, or the new topmost if there was none
    // above. From A B C, removing B gives C, and removing C gives B.
    zq_view* const heir = children_.empty() ? nullptr : next != children_.end() ? next->view : children_.back().view;

    if (current_ == &view)
        current_ = nullptr;
    if (view.has_focus())
        view.lose_focus();
    view.set_owner(nullptr);
    view.move(-get_bounds().x - border_width(), -get_bounds().y - border_width());

    if (heir)
        make_current(*heir);
    else if (has_focus())
        lose_focus();
    return ownership;
}

// Only a group that has the focus may hand it on. Otherwise the view just becomes current and gets
// the focus when the group does.
void zq_group::make_current(zq_view& view) {
    if (has_focus())
        focus(view);
    else
        select(view);
}

std::vector<zq_group::child>::iterator zq_group::find_child(const zq_view& view) {
    return std::ranges::find(children_, &view, &child::view);
}

bounds zq_group::relative_bounds(const zq_view& view) const {
    return view.get_bounds().moved(-get_bounds().x - border_width(), -get_bounds().y - border_width());
}

std::vector<zq_view*> zq_group::children() const {
    std::vector<zq_view*> views(children_.size());
    std::ranges::transform(children_, views.begin(), &child::view);
    return views;
}

std::vector<zq_view*> zq_group::tab_order() const {
    std::vector<const child*> sorted;
    // Sorts pointers, because `children_` itself must keep the drawing order.
    for (const child& each : children_)
        sorted.push_back(&each);
    std::ranges::sort(sorted, {}, &child::tab_index);
    std::vector<zq_view*> views(sorted.size());
    std::ranges::transform(sorted, views.begin(), &child::view);
    return views;
}

void zq_group::raise_child(zq_view& view) {
    if (const auto place = find_child(view); place != children_.end())
        std::rotate(place, place + 1, children_.end());
}

void zq_group::handle_msg(view_msg& msg) {
    if (!is_enabled())
        return;
    const view_ref self(this);
    switch (msg.type) {
    case msg_type_preprocess: deliver(msg, view_option::preprocess); return;
    case msg_type_postprocess: deliver(msg, view_option::postprocess); return;
    case msg_type_broadcast:
        zq_view::handle_msg(msg);
        deliver(msg, view_option::none);
        break;
    case msg_type_focused: follow_focus_path(msg); break;
    }
    // The children have had the key by now, so one that uses Tab or the arrows itself comes first.
    // `self` is tested before any member is touched, as a handler may have closed this group.
    if (self.get() && msg.msg == msg_key_pressed)
        move_focus_on_key(msg);
}

// Offers the message to the preprocessing children, the current child, the postprocessing children
// and last the group itself, until it is settled. The type is set even for a step that is then
// skipped, so the caller gets the message back as `msg_type_focused`.
void zq_group::follow_focus_path(view_msg& msg) {
    const view_ref self(this);
    const auto goes_on_as = [&](msg_type type) {
        msg.type = type;
        return self.get() && !is_settled(msg);
    };
    if (goes_on_as(msg_type_preprocess))
        deliver(msg, view_option::preprocess);
    if (goes_on_as(msg_type_focused) && current_)
        current_->handle_msg(msg);
    if (goes_on_as(msg_type_postprocess))
        deliver(msg, view_option::postprocess);
    if (goes_on_as(msg_type_focused))
        zq_view::handle_msg(msg);
}

// Handlers may reorder or close children, or this very group, so the receivers are noted beforehand.
void zq_group::deliver(view_msg& msg, view_option wanted) {
    std::vector<view_ref> receivers;
    for (const child& each : children_) {
        // `none` stands for all children, as broadcasts need.
        if (wanted == view_option::none || each.view->has_option(wanted))
            receivers.emplace_back(each.view);
    }
    for (const view_ref& receiver : receivers) {
        // Tested again for each receiver, since an earlier one may have closed this view or
        // settled the message.
        if (receiver.get() && !is_settled(msg))
            receiver.get()->handle_msg(msg);
    }
}

void zq_group::move_focus_on_key(view_msg& msg) {
    const key_code key = msg.key();
    // The key is cleared only if the focus function answers true; otherwise it stays for the owner
    // to use.
    if (((key == key_tab || key == key_right) && focus_next_child()) ||
        ((key == key_shift_tab || key == key_left) && focus_prev_child())) {
        mark_dirty();
        clear_msg(msg);
    }
}

bool zq_group::tab_may_wrap() const {
    return has_option(view_option::tab_wraps) || is_sole_selectable();
}

// The children in Tab order from the one after the current child round to the one before it.
std::vector<zq_view*> zq_group::other_children() const {
    // Callers make sure that there is a current child. With Tab order A B C D and C current, the
    // rotation gives C D A B and the result is D A B.
    std::vector<zq_view*> order = tab_order();
    std::rotate(order.begin(), std::ranges::find(order, current_), order.end());
    order.erase(order.begin());
    return order;
}

bool zq_group::focus_next_child() {
    if (!current_)
        return false;
    const std::vector<zq_view*> others = other_children();
    const auto next = std::ranges::find_if(others, is_selectable);
    if (next == others.end())
        return has_option(view_option::tab_wraps);
    // A lower index means that the search went past the end: from index 2 of 0, 1, 2 it comes to
    // 0. Unless wrapping is allowed, the key is left to the owner, which can move on to its next
    // child.
    if (find_child(**next)->tab_index < find_child(*current_)->tab_index && !tab_may_wrap())
        return false;
    (*next)->select_first();
    return focus(**next);
}

bool zq_group::focus_prev_child() {
    if (!current_ || (find_child(*current_)->tab_index == 0 && !tab_may_wrap()))
        return false;
    const std::vector<zq_view*> others = other_children();
    // Read backwards, the list starts with the child just before the current one.
    const auto previous = std::find_if(others.rbegin(), others.rend(), is_selectable);
    if (previous == others.rend())
        return has_option(view_option::tab_wraps);
    (*previous)->select_last();
    return focus(**previous);
}

bool zq_group::focus(zq_view& view) {
    // `children()` returns a copy, so raising a child does not disturb the loop.
    for (zq_view* each : children()) {
        if (each->focus(view)) {
            // Must run while `current_` is still the old child, so that this one loses the focus;
            // `gain_focus` then reaches the new one.
            lose_focus();
            current_ = each;
            raise_child(*each);
            gain_focus();
            return true;
        }
    }
    return zq_view::focus(view);
}

// Works like `focus`, but leaves the focus state alone.
bool zq_group::select(zq_view& view) {
    for (zq_view* each : children()) {
        if (each->select(view)) {
            current_ = each;
            raise_child(*each);
            return true;
        }
    }
    return zq_view::select(view);
}

void zq_group::select_first() {
    const std::vector<zq_view*> order = tab_order();
    if (const auto first = std::ranges::find_if(order, is_selectable); first != order.end())
        select(**first);
}

void zq_group::select_last() {
    const std::vector<zq_view*> order = tab_order();
    if (const auto last = std::find_if(order.rbegin(), order.rend(), is_selectable); last != order.rend())
        select(**last);
}

void zq_group::gain_focus() {
    zq_view::gain_focus();
    if (current_)
        current_->gain_focus();
}

void zq_group::lose_focus() {
    zq_view::lose_focus();
    if (current_)
        current_->lose_focus();
}

zq_view* zq_group::focused_leaf() {
    return current_ ? current_->focused_leaf() : nullptr;
}

int zq_group::selectable_count() const {
    int count = 0;
    // Nested groups add the number of their own selectable views and do not count themselves.
    for (const child& each : children_)
        count += each.view->selectable_count();
    return count;
}

// Asks only whether the other children have nothing to select; `view` itself is not examined.
bool zq_group::has_sole_selectable(const zq_view& view) const {
    return std::ranges::all_of(children_,
                               [&](const child& each) { return each.view == &view || !each.view->selectable_count(); });
}

void zq_group::move(int dx, int dy) {
    zq_view::move(dx, dy);
    // Children keep screen coordinates, so they have to move along.
    for (const child& each : children_)
        each.view->move(dx, dy);
}

void zq_group::resize(int dw, int dh) {
    zq_view::resize(dw, dh);
    for (const child& each : children_)
        adjust_child(*each.view, dw, dh);
}

void zq_group::set_palette_name(std::string_view name) {
    for (const child& each : children_) {
        // Children of another palette class keep the palette they have.
        if (each.view->default_palette_class() == default_palette_class())
            each.view->set_palette_name(name);
    }
    zq_view::set_palette_name(name);
}

int zq_group::data_size() const {
    int size = 0;
    for (const child& each : children_)
        size += each.view->data_size();
    return size;
}

void zq_group::export_data(zq_object_stream& stream) const {
    // Goes in Tab order because the drawing order changes with the focus. `import_data` must read
    // in the same order.
    for (const zq_view* view : tab_order())
        view->export_data(stream);
}

void zq_group::import_data(zq_object_stream& stream) {
    for (zq_view* view : tab_order())
        view->import_data(stream);
}

// Broadcasts reach all alternatives, except drawing, which like everything else goes to the
// current one only. `msg_complete_init` is passed on only as a broadcast.
void zq_xgroup::handle_msg(view_msg& msg) {
    if (msg.type == msg_type_broadcast && msg.msg != msg_draw)
        zq_group::handle_msg(msg);
    else if (current_child() && msg.msg != msg_complete_init)
        current_child()->handle_msg(msg);
}

void zq_xgroup::redraw() {
    zq_group::redraw();
    if (current_child())
        current_child()->redraw();
}

void zq_xgroup::select_first() {
    if (current_child())
        current_child()->select_first();
}

void zq_xgroup::select_last() {
    if (current_child())
        current_child()->select_last();
}

int zq_xgroup::selectable_count() const {
    return current_child() ? current_child()->selectable_count() : 0;
}

// The alternatives are never served together, so they don't compete, and the answer is that for
// the whole stack.
bool zq_xgroup::has_sole_selectable(const zq_view&) const {
    return is_sole_selectable();
}

} // namespace zq
