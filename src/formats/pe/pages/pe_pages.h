#pragma once
// The pages of a PE image. The group's shared data is a zq_pe_shared.

#include "viewers/view_factory.h"

#include <string_view>

namespace zq {

// The pages that others lead to.
inline constexpr std::string_view pe_exports_name = "pe/exports";
inline constexpr std::string_view pe_imports_name = "pe/imports";
inline constexpr std::string_view pe_resources_name = "pe/resources";
inline constexpr std::string_view pe_image_name = "pe/image";

owned<zq_view> pe_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_exports_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_delay_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_resources_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_il_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> pe_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
