#pragma once
// The "text" view of a binary window. It has no tags and so no cursor: it only scrolls.

#include "viewers/tagged/uformat_viewer.h"

namespace zq {

class zq_text_viewer2 : public zq_uformat_viewer {
public:
    void handle_msg(view_msg& msg) override;
};

owned<zq_view> text_view_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
