#pragma once
// A stack of views of one file, of which one is shown: the main view of a binary window, and within it the pages of
// each executable format.

#include "ui/group.h"
#include "viewers/format_viewer.h"
#include "viewers/view_factory.h"

#include <any>
#include <memory>

namespace zq {

// The description of a binary window's outermost group.
inline constexpr std::string_view viewer_group_name = "viewergroup";
inline constexpr view_option viewer_group_options = view_option::selectable | view_option::resizable;
inline constexpr view_option format_group_options = viewer_group_options | view_option::listed;

class zq_format_group : public zq_format_viewer {
public:
    // A format gives no factories here: it fills its shared data first and then calls `create_views`.
    void init(const bounds& area, view_option options, std::string_view description, maybe_owned<zq_streamfile> file,
              view_factory_list factories = {}, zq_format_group* owning_group = nullptr);
    void done() override;

    void create_views(view_factory_list factories);
    // Whether the factory made a view.
    bool create_view(view_factory factory);
    // Completes the view's set-up and inserts it. The first one inserted is shown.
    void insert_view(owned<zq_view> view);
    [[nodiscard]] zq_view* current_view() const { return inner_group_->current_child(); }

    // The views made from now on read through `layer`, which lies over this group's file.
    void lay_over_file(owned<zq_streamfile> layer);

    // The format's parsed record, which outlives the pages that read it.
    template <class Record> Record& set_shared_data(Record record) {
        return *shared_data_.emplace<std::shared_ptr<Record>>(std::make_shared<Record>(std::move(record)));
    }
    template <class Record> [[nodiscard]] Record& get_shared_data() const {
        return *std::any_cast<const std::shared_ptr<Record>&>(shared_data_);
    }

    void handle_msg(view_msg& msg) override;
    void redraw() override { inner_group_->redraw(); }
    void move(int dx, int dy) override;
    void resize(int dw, int dh) override;
    void set_owner(zq_group* owner) override;
    void set_palette_name(std::string_view name) override;
    bool focus(zq_view& view) override { return zq_view::focus(view) || inner_group_->focus(view); }
    bool select(zq_view& view) override { return zq_view::select(view) || inner_group_->select(view); }
    void gain_focus() override;
    void lose_focus() override;
    zq_view* focused_leaf() override { return inner_group_->focused_leaf(); }
    std::vector<zq_view*> tab_order() const override { return inner_group_->tab_order(); }

    std::string position_indicator() override;
    std::optional<scroll_thumb> hscroll_info() override;
    std::optional<scroll_thumb> vscroll_info() override;

private:
    [[nodiscard]] zq_format_viewer* current_viewer() const { return dynamic_cast<zq_format_viewer*>(current_view()); }

    maybe_owned<zq_streamfile> held_file_;
    std::vector<owned<zq_streamfile>> layers_;
    std::any shared_data_;
    owned<zq_xgroup> inner_group_;
};

} // namespace zq
