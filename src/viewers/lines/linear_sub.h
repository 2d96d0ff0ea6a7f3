#pragma once
// The base of the producers that show a range of the file from its start to its end.

#include "viewers/lines/sub.h"

#include <limits>

namespace zq {

// As the size of a range: up to the end of the file, wherever that comes to lie.
inline constexpr file_offset rest_of_file = std::numeric_limits<file_offset>::max();

class zq_linear_sub : public zq_sub {
public:
    void init(zq_streamfile& file, file_offset offset, file_offset size);

    // When the file's size changes, the range is as much of the one first given as the file still holds.
    void handle_msg(view_msg& msg) override;
    owned<zq_search_result> search(const zq_search_request& request, file_offset start, file_offset end) override;
    std::optional<searched_stretch> plainly_searched_stretch(const zq_streamfile& file) const override;

    [[nodiscard]] file_offset offset() const { return offset_; }
    [[nodiscard]] file_offset size() const { return size_; }
    [[nodiscard]] file_offset end() const { return offset_ + size_; }
    [[nodiscard]] bool contains(file_offset position) const { return position >= offset_ && position < end(); }

private:
    void fit_to_file();

    file_offset offset_ = 0;
    file_offset size_ = 0;
    file_offset full_size_ = 0;
};

} // namespace zq
