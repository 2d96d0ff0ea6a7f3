#pragma once
// The columns of a directory list, as a setting such as "type,name:20+,|,bsize" describes them.

#include "app/vfs/vfs.h"

#include <ctime>

namespace zq {

enum class display_keyword;

class display_format {
public:
    // Reads up to the first thing that is no keyword; if that leaves no field, the name alone is shown. A field with a
    // width is padded to it, and cut to it unless '+' follows.
    explicit display_format(std::string_view text = {});

    int column_count() const { return column_count_; }
    // The first column with that field.
    std::optional<int> name_column() const;
    std::optional<int> description_column() const;
    // Whether the name's column begins with the type mark.
    bool marks_names() const;

    // Relative times count from `now`.
    std::string render_entry(int column, const vfs_dir_entry& entry, std::time_t now) const;

private:
    struct field {
        display_keyword keyword;
        int column;
        std::size_t width = 0;
        bool may_grow = false;
    };

    std::optional<int> column_of(display_keyword keyword) const;

    std::vector<field> fields_;
    int column_count_ = 1;
};

// The character that tells the kind of a file, such as '/' for a directory.
char type_mark(const file_status& status);

} // namespace zq
