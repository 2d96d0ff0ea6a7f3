#pragma once
// The root of everything on the screen: a rectangle that draws itself, takes the focus and handles messages.

#include "core/flag_set.h"
#include "core/format.h"
#include "core/object.h"
#include "core/settings/palette.h"
#include "ui/bounds.h"
#include "ui/draw_buffer.h"
#include "ui/message.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

class zq_group;

enum class view_option : std::uint32_t {
    none = 0,
    own_buffer = 0x01,  // keeps a picture of itself and repaints it only when dirty
    listed = 0x02,      // offered in the application's lists of views
    selectable = 0x04,  // can take the focus
    tab_wraps = 0x08,   // Tab stays inside this group
    preprocess = 0x10,  // sees messages before the focused view
    postprocess = 0x20, // sees what the focused view left
    movable = 0x40,
    resizable = 0x80,
    format_viewer = 0x100,
    transparent = 0x200, // does not hide the views beneath it
};
template <> inline constexpr bool is_flag_set<view_option> = true;

// What a view does, along one axis, when its owner changes size.
enum class on_resize { stay, move, stretch };

struct resize_rule {
    on_resize horizontal = on_resize::stay;
    on_resize vertical = on_resize::stay;
};
constexpr resize_rule stretch_with_owner{on_resize::stretch, on_resize::stretch};

struct view_size {
    int w = 0;
    int h = 0;
};

enum class cursor_shape { underline, block };

class zq_view : public Object {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x00");

    void init(const bounds& area, view_option options, std::string_view description = {});
    void done() override;
    [[nodiscard]] object_id_t object_id() const override { return class_id; }
    // Views have no stored form: loading one fails.
    int load(zq_object_stream& stream) override;

    // Handles msg_draw, msg_dirty and msg_config_changed, and clears nothing.
    virtual void handle_msg(view_msg& msg);
    virtual void on_config_changed();

    [[nodiscard]] const std::string& description() const { return description_; }
    void set_description(std::string_view description) { description_ = description; }
    [[nodiscard]] view_option options() const { return options_; }
    [[nodiscard]] bool has_option(view_option option) const { return has(options_, option); }
    void set_option(view_option option, bool on = true) { set_flag(options_, option, on); }
    [[nodiscard]] bool is_enabled() const { return enabled_; }
    void enable() { enabled_ = true; }
    void disable() { enabled_ = false; }
    [[nodiscard]] virtual int get_number() const { return 0; }
    virtual void set_number(int) {}

    // Place in the tree
    [[nodiscard]] zq_group* owner() const { return owner_; }
    virtual void set_owner(zq_group* owner) { owner_ = owner; }
    // The views directly inside this one, in the order they were inserted.
    [[nodiscard]] virtual std::vector<zq_view*> tab_order() const { return {}; }

    // Geometry, in screen cells
    [[nodiscard]] const bounds& get_bounds() const { return bounds_; }
    [[nodiscard]] const bounds& visible_bounds() const { return visible_bounds_; }
    [[nodiscard]] int width() const { return bounds_.w; }
    [[nodiscard]] int height() const { return bounds_.h; }
    void set_bounds(const bounds& area);
    virtual void move(int dx, int dy);
    virtual void resize(int dw, int dh);
    [[nodiscard]] virtual view_size min_size() const;
    [[nodiscard]] resize_rule get_resize_rule() const { return resize_rule_; }
    void set_resize_rule(resize_rule rule) { resize_rule_ = rule; }
    // Whether any cell is left uncovered by the views above.
    [[nodiscard]] bool is_visible() const;

    // Focus. `focus` and `select` look for the view in this one and answer whether it was found; `select` only
    // makes it current on every level.
    [[nodiscard]] bool has_focus() const { return has_focus_; }
    virtual bool focus(zq_view& view);
    virtual bool select(zq_view& view) { return &view == this; }
    virtual void select_first() {}
    virtual void select_last() {}
    virtual void gain_focus();
    virtual void lose_focus();
    [[nodiscard]] virtual zq_view* focused_leaf() { return this; }
    [[nodiscard]] virtual int selectable_count() const { return has_option(view_option::selectable) ? 1 : 0; }
    [[nodiscard]] virtual bool has_sole_selectable(const zq_view& view) const;
    [[nodiscard]] bool is_sole_selectable() const;

    // Painting
    virtual void draw() {}
    virtual void redraw();
    void mark_dirty() { needs_redraw_ = true; }
    void mark_clean() { needs_redraw_ = false; }
    [[nodiscard]] bool is_dirty() const { return needs_redraw_; }
    void use_own_buffer();
    void use_screen_buffer();

    // Drawing, relative to the top-left corner and clipped. The print functions answer the cells written.
    int print_text(int x, int y, color_pair color, std::string_view text);
    template <class... A> int print_format(int x, int y, color_pair color, const char* format, const A&... args) {
        return print_text(x, y, color, fmt_string(format, args...));
    }
    void put_char(int x, int y, color_pair color, char ch);
    void fill(int x, int y, int w, int h, color_pair color, char ch);
    void clear(color_pair color);
    void place_cursor(int x, int y, cursor_shape shape = cursor_shape::underline);
    void hide_cursor();

    // Colours
    template <class Role> [[nodiscard]] color_pair get_color(Role role) const { return palette_color(colors_, role); }
    [[nodiscard]] const view_palette& palette() const { return colors_; }
    [[nodiscard]] virtual palette_class default_palette_class() const { return palette_class::generic; }
    [[nodiscard]] virtual std::string_view default_palette_name() const { return "window"; }
    [[nodiscard]] const std::string& get_palette_name() const { return palette_name_; }
    virtual void set_palette_name(std::string_view name);
    virtual void reload_palette();

    // Dialog data: the values of a widget, or of all the widgets of a group in Tab order (see dialog_data.h).
    [[nodiscard]] virtual int data_size() const { return 0; }
    virtual void export_data(zq_object_stream&) const {}
    virtual void import_data(zq_object_stream&) {}

private:
    friend class view_ref;

    void update_visible_bounds();
    [[nodiscard]] genericdrawbuf& draw_buffer();

    std::string description_;
    view_option options_ = view_option::none;
    bool enabled_ = true;
    bool has_focus_ = false;
    bool needs_redraw_ = true;
    zq_group* owner_ = nullptr;
    bounds bounds_{};
    bounds visible_bounds_{};
    resize_rule resize_rule_;
    std::unique_ptr<drawbuf> own_buffer_;
    std::string palette_name_;
    view_palette colors_;
    std::shared_ptr<zq_view*> self_; // shared with every view_ref to this view
};

// Each of these hands the message to an enabled view and gives it back as the handlers left it, consumed or answered.
// send_msg sends msg_draw and msg_dirty as broadcasts and everything else along the focus path.
view_msg send_msg(zq_view& view, msg_id msg, msg_data data1 = {}, msg_data data2 = {});
view_msg broadcast_msg(zq_view& view, msg_id msg, msg_data data1 = {}, msg_data data2 = {});
void send_msg_record(zq_view& view, view_msg& msg);

// The start-up step that registers the classes of the views.
bool init_obj();
void done_obj();

} // namespace zq
