#include "viewers/lines/linear_sub.h"

#include "ui/message.h"
#include "viewers/search/range_search.h"

#include <algorithm>

namespace zq {

void zq_linear_sub::init(zq_streamfile& file, file_offset offset, file_offset size) {
    zq_sub::init(file);
    offset_ = offset;
    size_ = full_size_ = size;
    if (size == rest_of_file)
        fit_to_file();
}

void zq_linear_sub::handle_msg(view_msg& msg) {
    if (msg.msg == msg_file_size_changed)
        fit_to_file();
}

void zq_linear_sub::fit_to_file() {
    size_ = std::min(full_size_, std::max(file().get_size(), offset_) - offset_);
}

owned<zq_search_result> zq_linear_sub::search(const zq_search_request& request, file_offset start, file_offset end) {
    return search_file_range(request, start, end, file(), offset_, size_);
}

std::optional<searched_stretch> zq_linear_sub::plainly_searched_stretch(const zq_streamfile& searched) const {
    return &searched == &file() ? std::optional(searched_stretch{offset_, end()}) : std::nullopt;
}

} // namespace zq
