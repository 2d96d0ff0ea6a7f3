#pragma once
// File names. Only '/' separates: a backslash or a colon is an ordinary character of a name.

#include <optional>
#include <string>
#include <string_view>

namespace zq {

constexpr char path_separator = '/';

constexpr bool sys_is_path_separator(char c) {
    return c == path_separator;
}

constexpr bool is_absolute_path(std::string_view name) {
    return name.starts_with(path_separator);
}

// The part after the last separator; the whole name when there is none.
std::string_view get_path_filename(std::string_view name);

// The part before the last separator: "." when there is none, "/" for an entry of the root.
std::string_view get_path_dir(std::string_view name);

// The text after the last '.' of the last component.
std::optional<std::string_view> get_filename_suffix(std::string_view name);

// `directory` and `name` with one separator between them.
std::string join_path(std::string_view directory, std::string_view name);

// Resolves `name` against `base` and collapses "." and ".." by their text alone. A trailing separator is kept.
// Fails for a relative name without a base and for a ".." that climbs above the first component.
[[nodiscard]] std::optional<std::string> normalize_path(std::string_view name, std::optional<std::string_view> base);

// An absolute name without "." and ".." for the same file. Symbolic links keep their names unless ".." follows them.
std::string sys_full_path(std::string_view name);

// Empty when the directory has been removed.
std::string sys_current_directory();

// Where temporary files are made: TMPDIR, or /tmp when that is unset or empty.
std::string sys_temporary_folder();

// Orders names regardless of case. Names that differ only in case are different files and so never compare equal.
int sys_compare_filenames(std::string_view a, std::string_view b);

} // namespace zq
