#pragma once
// One line of a viewer: plain text with tags between its characters. The two are kept apart, so no text can ever
// turn into a tag.
//
//     line << fmt_string("%08x ", offset) << tag_make_edit_byte(offset) << tag_make_sel(target, name);

#include "viewers/lines/tag.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

inline constexpr std::size_t max_line_length = 1024; // characters and tags together; what is added beyond is dropped
inline constexpr std::size_t max_link_text = 255;

// A tag and its place in the line's text.
struct placed_tag : tag {
    std::uint16_t text_start = 0;
    std::uint16_t text_length = 0; // only a link covers text
};

class tagged_line {
public:
    tagged_line() = default;
    explicit tagged_line(std::string_view text) { *this << text; }

    tagged_line& operator<<(std::string_view text);
    tagged_line& operator<<(const tag& field);
    tagged_line& operator<<(const link_tag& link);
    tagged_line& operator<<(const tagged_line& other);
    tagged_line& add_blanks(std::size_t count);

    // Adds blanks until `text()` is that long.
    tagged_line& pad_to(std::size_t length);

    // Keeps the memory, for the next line.
    void clear();

    // The plain characters and the texts of the links.
    [[nodiscard]] std::string_view text() const { return text_; }
    [[nodiscard]] std::string_view text_of(const placed_tag& link) const {
        return text().substr(link.text_start, link.text_length);
    }
    [[nodiscard]] std::span<const placed_tag> tags() const { return tags_; }

private:
    [[nodiscard]] std::size_t room() const { return max_line_length - text_.size() - tags_.size(); }
    void add_tag(const tag& field, std::string_view text);

    std::string text_;
    std::vector<placed_tag> tags_;
};

// Group separators divide a line into groups, counted from 0. The cursor moves within one group.
[[nodiscard]] int tag_count_groups(const tagged_line& line);
[[nodiscard]] int tag_count_selectable_in_group(const tagged_line& line, int group);

// Null when the group has no such tag.
[[nodiscard]] const placed_tag* tag_get_selectable(const tagged_line& line, int index, int group);

// Calls `visit(tag, group, index)` for each selectable tag until it answers true, and gives that tag.
template <class Visitor> const placed_tag* find_selectable(const tagged_line& line, Visitor visit) {
    int group = 0;
    int index = 0;
    for (const placed_tag& field : line.tags()) {
        if (field.kind == tag_kind::group_separator) {
            ++group;
            index = 0;
        } else if (tag_is_selectable(field) && visit(field, group, index++)) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace zq
