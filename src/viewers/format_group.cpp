/*
 * Holds several views of one file in an inner group and acts as a single viewer towards the
 * outside. Messages go to the base viewer first and then, if still open, to the inner group;
 * changes of place, size, owner, palette and focus are passed to both. The file, its layers and
 * the shared data belong to this group and are released after the views that use them.
 */
#include "viewers/format_group.h"

#include "ui/commands.h"

namespace zq {

void zq_format_group::init(const bounds& area, view_option options, std::string_view description,
                           maybe_owned<zq_streamfile> file, view_factory_list factories,
                           zq_format_group* owning_group) {
    // Must come first, as the base class is given a reference to the held file.
    held_file_ = std::move(file);
    zq_format_viewer::init(area, description, viewer_capability::none, *held_file_, owning_group);
    use_screen_buffer(); // only the views inside draw
    set_option(view_option::listed, has(options, view_option::listed));
    // Has to exist before create_views, which inserts into it.
    inner_group_ = make<zq_xgroup>(area, options, description);
    create_views(factories);
}

void zq_format_group::done() {
    // The pages go first, as they borrow everything else. They may still send messages through this group.
    if (inner_group_) {
        for (zq_view* view : inner_group_->children())
            inner_group_->remove(*view);
    }
    shared_data_.reset();
    // Newest first, since a later layer may read through an earlier one.
    while (!layers_.empty())
        layers_.pop_back();
    zq_format_viewer::done();
}

void zq_format_group::create_views(view_factory_list factories) {
    for (const view_factory factory : factories)
        create_view(factory);
}

bool zq_format_group::create_view(view_factory factory) {
    owned<zq_view> view = factory({0, 0, width(), height()}, get_file(), *this);
    // A factory may decline by returning null, and the group then goes without that view.
    if (!view)
        return false;
    insert_view(std::move(view));
    return true;
}

void zq_format_group::insert_view(owned<zq_view> view) {
    // Sent before the insertion, so a view joins the group with its set-up complete.
    send_msg(*view, msg_complete_init);
    inner_group_->insert(std::move(view));
}

void zq_format_group::lay_over_file(owned<zq_streamfile> layer) {
    // Comes before the move, which leaves the pointer empty; the layer object itself stays where
    // it is.
    set_file(*layer);
    layers_.push_back(std::move(layer));
}

void zq_format_group::handle_msg(view_msg& msg) {
    // Saving concerns the file and not a page, so a failure must not make the page try again.
    const bool for_pages = msg.msg != cmd_save;
    // Drawing skips the base class and goes straight to the views inside.
    if (msg.msg != msg_draw)
        zq_format_viewer::handle_msg(msg);
    if (for_pages && !msg.consumed() && !msg.answered())
        inner_group_->handle_msg(msg);
}

// The inner group is an object of its own beside the base class, so a change made to one alone
// would leave them apart.
void zq_format_group::move(int dx, int dy) {
    zq_format_viewer::move(dx, dy);
    inner_group_->move(dx, dy);
}

void zq_format_group::resize(int dw, int dh) {
    zq_format_viewer::resize(dw, dh);
    inner_group_->resize(dw, dh);
}

void zq_format_group::set_owner(zq_group* owner) {
    zq_format_viewer::set_owner(owner);
    inner_group_->set_owner(owner);
}

void zq_format_group::set_palette_name(std::string_view name) {
    zq_format_viewer::set_palette_name(name);
    inner_group_->set_palette_name(name);
}

void zq_format_group::gain_focus() {
    zq_format_viewer::gain_focus();
    inner_group_->gain_focus();
    // Catches a change of the file's size that happened while the focus was elsewhere.
    follow_outside_resize();
}

void zq_format_group::lose_focus() {
    zq_format_viewer::lose_focus();
    inner_group_->lose_focus();
}

std::string zq_format_group::position_indicator() {
    // There is no current viewer when the group is empty or the shown view is not a format viewer;
    // the scroll functions below treat this alike.
    return current_viewer() ? current_viewer()->position_indicator() : std::string();
}

std::optional<scroll_thumb> zq_format_group::hscroll_info() {
    return current_viewer() ? current_viewer()->hscroll_info() : std::nullopt;
}

std::optional<scroll_thumb> zq_format_group::vscroll_info() {
    return current_viewer() ? current_viewer()->vscroll_info() : std::nullopt;
}

} // namespace zq
