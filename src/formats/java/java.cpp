/*
 * Opens a Java class file as a group of two pages, its headers and its analysed image, or answers
 * null when read_class_file gives nothing.
 */
#include "formats/java/java.h"

#include "formats/common/image_page.h"
#include "formats/common/pages.h"
#include "formats/java/java_analyser.h"
#include "formats/java/java_pages.h"

namespace zq {
namespace {

owned<zq_view> java_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    return make_image_page<ClassAnalyser>(area, "java", group.get_shared_data<zq_class_shared>(), file, group);
}

constexpr view_factory java_pages[] = {java_headers_init, java_image_init};

} // namespace

owned<zq_view> java_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    std::optional<zq_class_shared> shared = read_class_file(file);
    if (!shared)
        return nullptr;
    auto group = make_format_group(area, "java - class file", file, parent);
    group->set_shared_data(std::move(*shared));
    // java_image_init takes the shared data from the group, so it must be set before this.
    group->create_views(java_pages);
    return group;
}

} // namespace zq
