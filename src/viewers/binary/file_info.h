#pragma once
// The "file info" view of a binary window: times, owner, size and permissions.

#include "core/streams/streamfile.h"
#include "ui/widgets/static_text.h"

namespace zq {

class zq_format_group;

class zq_finfo_text : public zq_statictext {
public:
    void init(const bounds& area, zq_streamfile& file);
    std::string get_text() const override;

private:
    zq_streamfile* file_ = nullptr;
};

// Leaves out what the status does not know.
[[nodiscard]] std::string describe_file_status(const file_status& status);

owned<zq_view> finfo_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
