#include "viewers/lines/layer_sub.h"

#include "viewers/search/search_result.h"

namespace zq {

void zq_layer_sub::init(zq_streamfile& file, maybe_owned<zq_sub> inner) {
    zq_sub::init(file);
    inner_ = std::move(inner);
}

owned<zq_search_result> zq_layer_sub::search(const zq_search_request& request, file_offset start, file_offset end) {
    return inner_->search(request, start, end);
}

} // namespace zq
