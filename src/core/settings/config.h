#pragma once
// Reading a setting by its name below "/config/". One that is absent or of another type is logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// `otherwise` on failure. The user can enter any value: check its range.
std::int32_t config_dword(std::string_view name, std::int32_t otherwise = 0);

std::optional<std::string> config_string(std::string_view name);

} // namespace zq
