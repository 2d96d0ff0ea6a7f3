#pragma once
// Views that hold other views, route messages to them and move the focus between them.

#include "ui/view.h"

#include <vector>

namespace zq {

class zq_group : public zq_view {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x01");

    void init(const bounds& area, view_option options, std::string_view description = {});
    void done() override;
    [[nodiscard]] object_id_t object_id() const override { return class_id; }

    // The view's bounds are taken as relative to the group, or to the inside of a window's frame.
    template <class T> T& insert(owned<T> view) {
        T& inserted = *view;
        attach(inserted, std::move(view));
        return inserted;
    }
    // Makes a view and inserts it: group.add<zq_button>(area, "O~k", button_ok).
    template <class T, class... A> T& add(A&&... args) { return insert(make<T>(std::forward<A>(args)...)); }
    // Inserts a view that stays the caller's, who removes it again before finishing it.
    void insert_borrowed(zq_view& view) { attach(view, nullptr); }
    // Hands the child back (null for a borrowed one); dropping the result closes it.
    owned<zq_view> remove(zq_view& view);

    // The bounds of a child as `insert` takes them.
    [[nodiscard]] bounds relative_bounds(const zq_view& view) const;
    [[nodiscard]] zq_view* current_child() const { return current_; }
    // In drawing order, bottom first.
    [[nodiscard]] std::vector<zq_view*> children() const;
    [[nodiscard]] std::vector<zq_view*> tab_order() const override;
    // Both answer false when the key that asked for it should be left to the owner.
    bool focus_next_child();
    bool focus_prev_child();
    virtual void raise_child(zq_view& view);

    void handle_msg(view_msg& msg) override;
    void move(int dx, int dy) override;
    void resize(int dw, int dh) override;
    bool focus(zq_view& view) override;
    bool select(zq_view& view) override;
    void select_first() override;
    void select_last() override;
    void gain_focus() override;
    void lose_focus() override;
    [[nodiscard]] zq_view* focused_leaf() override;
    [[nodiscard]] int selectable_count() const override;
    [[nodiscard]] bool has_sole_selectable(const zq_view& view) const override;
    void set_palette_name(std::string_view name) override;
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

protected:
    // How far inside the group's edges the children's coordinates start.
    [[nodiscard]] virtual int border_width() const { return 0; }

private:
    struct child {
        zq_view* view;
        owned<zq_view> ownership;
        int tab_index;
    };

    void attach(zq_view& view, owned<zq_view> ownership);
    [[nodiscard]] std::vector<child>::iterator find_child(const zq_view& view);
    void make_current(zq_view& view);
    [[nodiscard]] std::vector<zq_view*> other_children() const;
    [[nodiscard]] bool tab_may_wrap() const;
    void follow_focus_path(view_msg& msg);
    void deliver(view_msg& msg, view_option wanted);
    void move_focus_on_key(view_msg& msg);

    std::vector<child> children_;
    zq_view* current_ = nullptr;
    int inserted_count_ = 0;
};

// A stack of alternative views of which only the current one is shown and served.
class zq_xgroup : public zq_group {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x02");

    [[nodiscard]] object_id_t object_id() const override { return class_id; }
    void handle_msg(view_msg& msg) override;
    void redraw() override;
    void select_first() override;
    void select_last() override;
    [[nodiscard]] int selectable_count() const override;
    [[nodiscard]] bool has_sole_selectable(const zq_view& view) const override;
};

} // namespace zq
