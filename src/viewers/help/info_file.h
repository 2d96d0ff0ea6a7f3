#pragma once
// Info documents on disk: plain or gzip-compressed, whole or split into parts behind an indirect table.

#include "viewers/help/info_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace zq {

// `path`, or else the first of `path` with ".gz", ".info" or ".info.gz" added that names a file: a reference names a
// manual without its suffixes. `path` itself when none does.
std::string find_info_file(std::string_view path);

struct info_lookup {
    std::optional<info_node> node;
    // Why a file that is there can't be read as a document. Empty when the file or the node is missing.
    std::string problem;
};

// Looks in the parts of a split document too.
info_lookup read_info_node(const std::string& path, std::string_view name);

} // namespace zq
