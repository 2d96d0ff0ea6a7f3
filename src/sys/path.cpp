#include "sys/path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zq {
namespace {

constexpr auto npos = std::string_view::npos;

unsigned char fold_case(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

std::optional<std::string> collapse_components(std::string_view path) {
    std::vector<std::string_view> kept;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view component = rest.substr(0, rest.find(path_separator));
        rest.remove_prefix(std::min(rest.size(), component.size() + 1));
        if (component == "..") {
            if (kept.empty())
                return std::nullopt;
            kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
    }

    std::string result = is_absolute_path(path) ? "/" : "";
    for (const std::string_view component : kept)
        result = join_path(result, component);
    return path.ends_with(path_separator) ? join_path(result, "") : result;
}

} // namespace

std::string_view get_path_filename(std::string_view name) {
    const auto separator = name.rfind(path_separator);
    return separator == npos ? name : name.substr(separator + 1);
}

std::string_view get_path_dir(std::string_view name) {
    const auto separator = name.rfind(path_separator);
    return separator == npos ? "." : name.substr(0, std::max<std::size_t>(separator, 1));
}

std::optional<std::string_view> get_filename_suffix(std::string_view name) {
    const std::string_view filename = get_path_filename(name);
    const auto dot = filename.rfind('.');
    if (dot == npos)
        return std::nullopt;
    return filename.substr(dot + 1);
}

std::string join_path(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !path.ends_with(path_separator))
        path += path_separator;
    return path.append(name);
}

std::optional<std::string> normalize_path(std::string_view name, std::optional<std::string_view> base) {
    if (is_absolute_path(name))
        return collapse_components(name);
    if (!base)
        return std::nullopt;
    return collapse_components(join_path(*base, name));
}

std::string sys_full_path(std::string_view name) {
    std::string path = is_absolute_path(name) ? std::string(name) : join_path(sys_current_directory(), name);

    // Only the host knows where ".." leads: the component before it may be a link.
    constexpr std::string_view parent = "/../";
    if (const auto last = (path + path_separator).rfind(parent); last != npos) {
        const std::size_t length = std::min(last + parent.size(), path.size());
        std::error_code error;
        const std::string resolved = std::filesystem::canonical(path.substr(0, length), error);
        if (error)
            return path;
        path = length == path.size() ? resolved : join_path(resolved, path.substr(length));
    }
    return collapse_components(path).value_or(path);
}

std::string sys_current_directory() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

std::string sys_temporary_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

int sys_compare_filenames(std::string_view a, std::string_view b) {
    const auto [in_a, in_b] = std::ranges::mismatch(a, b, {}, fold_case, fold_case);
    const int difference = (in_a == a.end() ? 0 : fold_case(*in_a)) - (in_b == b.end() ? 0 : fold_case(*in_b));
    return difference != 0 ? difference : a.compare(b);
}

} // namespace zq
