#pragma once
// Saving the files of the configuration layout that lie beside the user's own: analyses and projects.

#include "core/store/config_file.h"

namespace zq {

// As save_file_config(), but where the name is a link to an empty file, asks first whether to write through it: such
// a file has the wrong magic, as any file that isn't of this kind. A No leaves the link and the file alone, and the
// result says so.
[[nodiscard]] config_result save_config_asking(const file_place& place, config_kind kind, const config_storer& store);

} // namespace zq
