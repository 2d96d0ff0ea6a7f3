#pragma once
// A project: a sorted list of files, kept in a file of its own.

#include "core/containers/list.h"
#include "core/store/config_file.h"

namespace zq {

class zq_project_item : public Object {
public:
    static constexpr object_id_t class_id = make_id("APP\x02");

    void init(std::string_view filename, std::string_view path);

    const std::string& filename() const { return filename_; }
    // The directory.
    const std::string& path() const { return path_; }

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    std::string filename_;
    std::string path_;
};

// Holds nothing but items, ordered by directory and then by name.
class zq_project : public zq_sorted_list {
public:
    static constexpr object_id_t class_id = make_id("APP\x01");

    void init(std::string filename);

    // Not stored: a project is named after the file that it was read from.
    const std::string& filename() const { return filename_; }
    // Where it is saved: in the folder that held its file when it was read or made, from hold_folder() on.
    file_place place() const { return folder_.is_open() ? file_place(filename_, folder_) : file_place(filename_); }
    void hold_folder(descriptor folder) { folder_ = std::move(folder); }
    const zq_project_item& item(std::size_t index) const { return *get_as<zq_project_item>(index); }
    void add_file(std::string_view absolute_name);

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;

private:
    std::string filename_;
    descriptor folder_;
};

// `name` with the suffix of project files, unless it has that already.
std::string project_file_name(std::string name);

[[nodiscard]] config_result store_project(const zq_project& project);
// Leaves `project` null when it fails.
[[nodiscard]] config_result load_project(owned<zq_project>& project, const file_place& place);

void register_project_classes();
void unregister_project_classes();

} // namespace zq
