#include "viewers/lines/tagged_line.h"

#include <algorithm>

namespace zq {

tagged_line& tagged_line::operator<<(std::string_view text) {
    text_ += text.substr(0, room());
    return *this;
}

tagged_line& tagged_line::operator<<(const tag& field) {
    add_tag(field, {});
    return *this;
}

tagged_line& tagged_line::operator<<(const link_tag& link) {
    add_tag({.kind = tag_kind::link, .target = link.target}, link.text.substr(0, max_link_text));
    return *this;
}

tagged_line& tagged_line::operator<<(const tagged_line& other) {
    std::size_t copied = 0;
    for (const placed_tag& field : other.tags()) {
        *this << other.text().substr(copied, field.text_start - copied);
        add_tag(field, other.text_of(field));
        copied = field.text_start + field.text_length;
    }
    return *this << other.text().substr(copied);
}

tagged_line& tagged_line::add_blanks(std::size_t count) {
    text_.append(std::min(count, room()), ' ');
    return *this;
}

tagged_line& tagged_line::pad_to(std::size_t length) {
    return add_blanks(length - std::min(length, text_.size()));
}

void tagged_line::clear() {
    text_.clear();
    tags_.clear();
}

void tagged_line::add_tag(const tag& field, std::string_view text) {
    if (room() == 0)
        return;
    text = text.substr(0, room() - 1);
    tags_.push_back({field, static_cast<std::uint16_t>(text_.size()), static_cast<std::uint16_t>(text.size())});
    text_ += text;
}

int tag_count_groups(const tagged_line& line) {
    return 1 + static_cast<int>(std::ranges::count(line.tags(), tag_kind::group_separator, &tag::kind));
}

int tag_count_selectable_in_group(const tagged_line& line, int group) {
    int count = 0;
    find_selectable(line, [&](const tag&, int its_group, int) {
        count += its_group == group ? 1 : 0;
        return its_group > group;
    });
    return count;
}

const placed_tag* tag_get_selectable(const tagged_line& line, int index, int group) {
    return find_selectable(
        line, [&](const tag&, int its_group, int its_index) { return its_group == group && its_index == index; });
}

} // namespace zq
