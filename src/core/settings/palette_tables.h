#pragma once
// The palette classes: the name that each role has in the registry, and its colour in each built-in scheme.

#include "core/settings/palette.h"

#include <array>
#include <optional>
#include <span>

namespace zq {

struct palette_role {
    static constexpr std::size_t max_schemes = 5;
    using scheme_colors = std::array<std::optional<color_pair>, max_schemes>;

    template <class Role>
    constexpr palette_role(Role role, std::string_view role_name, scheme_colors role_colors)
        : index(static_cast<std::size_t>(role)), name(role_name), colors(role_colors) {}

    std::size_t index;
    std::string_view name;
    scheme_colors colors; // in the order of the class's schemes
};

struct palette_class_row {
    std::string_view name;
    std::span<const palette_role> roles;
    std::span<const std::string_view> schemes;
};

inline constexpr std::size_t palette_class_count = 4;

extern const std::array<palette_class_row, palette_class_count> palette_class_table;

} // namespace zq
