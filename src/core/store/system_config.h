#pragma once
// The global configuration file.

#include "core/store/config_file.h"

namespace zq {

inline constexpr config_kind system_config_kind{"ZQCP", 5};
inline constexpr std::string_view system_config_name = "zq.cfg";

// Beside the program, or in the user's configuration folder when the user can't write there.
const std::string& system_config_path();

[[nodiscard]] config_result save_systemconfig(const Object& content, empty_link through_empty = empty_link::refuse);
[[nodiscard]] config_result load_systemconfig(Object& content);

bool init_cfg(const std::string& program_path);
void done_cfg();

} // namespace zq
