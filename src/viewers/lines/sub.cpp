#include "viewers/lines/sub.h"

#include "viewers/search/search_result.h"

namespace zq {

owned<zq_search_result> zq_sub::search(const zq_search_request&, file_offset, file_offset) {
    return nullptr;
}

} // namespace zq
