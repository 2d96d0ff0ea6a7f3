/*
 * Puts the source or build folder, both fixed at compile time, before a relative path.
 */
#include "support/paths.h"

namespace zq::test {

std::string source_path(std::string_view relative) {
    return std::string(ZQ_SOURCE_DIR "/").append(relative);
}

std::string build_path(std::string_view relative) {
    return std::string(ZQ_BUILD_DIR "/").append(relative);
}

} // namespace zq::test
