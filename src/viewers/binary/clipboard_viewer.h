#pragma once
// Shows every copy on the clipboard as a header and hex lines. What is selected here is what gets pasted.

#include "viewers/tagged/uformat_viewer.h"

namespace zq {

class zq_hex_sub;

class zq_clipboard_viewer : public zq_uformat_viewer {
public:
    void init(const bounds& area);

    void handle_msg(view_msg& msg) override;
    void draw() override;
    std::string position_indicator() override;
    void set_selection(selection_range selection) override;
    std::optional<viewer_pos> number_to_pos(qword number) override;

private:
    // Does nothing unless the copies have changed.
    void rebuild();

    std::vector<zq_hex_sub*> copies_;
    bool up_to_date_ = false;
};

} // namespace zq
