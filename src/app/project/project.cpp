#include "app/project/project.h"

#include "app/files/config_save.h"
#include "core/atom.h"
#include "core/format.h"
#include "sys/path.h"

namespace zq {
namespace {

constexpr config_kind project_file_kind{"ZQPR", 1};
constexpr std::string_view project_suffix = "zqprj";
constexpr object_id_t compare_project_items_id = make_id("APP\x10");

int compare_project_items(const Object& first, const Object& second) {
    return compare_as<zq_project_item>(first, second, [](const zq_project_item& a, const zq_project_item& b) {
        const int difference = sys_compare_filenames(a.path(), b.path());
        return difference != 0 ? difference : sys_compare_filenames(a.filename(), b.filename());
    });
}

} // namespace

void zq_project_item::init(std::string_view filename, std::string_view path) {
    filename_ = filename;
    path_ = path;
}

int zq_project_item::load(zq_object_stream& stream) {
    filename_ = stream.get_string();
    path_ = stream.get_string();
    return stream.get_error();
}

void zq_project_item::store(zq_object_stream& stream) const {
    stream.put_string(filename_);
    stream.put_string(path_);
}

void zq_project::init(std::string filename) {
    zq_sorted_list::init(compare_project_items);
    filename_ = std::move(filename);
}

void zq_project::add_file(std::string_view absolute_name) {
    insert(make<zq_project_item>(get_path_filename(absolute_name), get_path_dir(absolute_name)));
}

int zq_project::load(zq_object_stream& stream) {
    filename_ = stream.get_desc();
    if (const int error = zq_sorted_list::load(stream))
        return error;
    if (compare_keys() != compare_project_items || !holds_only<zq_project_item>())
        return stream.fail();
    sort();
    return 0;
}

std::string project_file_name(std::string name) {
    if (get_filename_suffix(name) != project_suffix)
        fmt_append(name, ".%s", project_suffix);
    return name;
}

config_result store_project(const zq_project& project) {
    return save_config_asking(project.place(), project_file_kind,
                              [&](zq_object_stream& stream) { stream.put_object(&project); });
}

config_result load_project(owned<zq_project>& project, const file_place& place) {
    project.reset();
    return load_file_config(place, project_file_kind, [&](zq_object_stream& stream) {
        owned<zq_project> loaded = stream.get_object_as<zq_project>();
        if (!stream.failed())
            project = std::move(loaded);
        return stream.get_error();
    });
}

void register_project_classes() {
    register_classes<zq_project, zq_project_item>();
    atom_register(compare_project_items_id, compare_project_items);
}

void unregister_project_classes() {
    atom_unregister(compare_project_items_id);
    unregister_classes<zq_project, zq_project_item>();
}

} // namespace zq
