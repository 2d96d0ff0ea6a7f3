#pragma once
// The window of one file. It asks before modifications are lost and keeps the way back from followed links.

#include "core/streams/streamfile.h"
#include "ui/window.h"

#include <vector>

namespace zq {

class zq_file_window : public zq_window {
public:
    // Comes with its scroll bar and info line. The file belongs to the content view, which the caller inserts.
    void init(const bounds& area, zq_streamfile& file);

    zq_streamfile& file() const { return *file_; }
    bool is_named() const { return !file_->get_filename().empty(); }

    void handle_msg(view_msg& msg) override;

private:
    struct zq_vstate_history_entry {
        owned<Object> state;
        view_ref view;
    };

    bool is_modified() const;
    bool settle_modifications();
    bool may_close();
    void undo_follow_link();

    zq_streamfile* file_ = nullptr;
    std::vector<zq_vstate_history_entry> history_;
};

} // namespace zq
