#include "viewers/help/info_document.h"

#include "core/strings.h"
#include "viewers/help/manual_characters.h"

#include <algorithm>

namespace zq {
namespace {

constexpr char node_separator = '\x1f';
constexpr std::string_view blanks = " \t\n";
constexpr std::string_view note_mark = "*note";
constexpr std::string_view menu_mark = "* ";
constexpr auto npos = std::string_view::npos;

// No real reference comes near this; without a bound, a body full of stars would take quadratic time.
constexpr std::size_t max_reference_length = 1024;

std::string_view trim_front(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

std::string_view trim(std::string_view text) {
    text = trim_front(text);
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

// A name that was wrapped, and perhaps indented, onto the next line.
std::string unwrap(std::string_view name) {
    std::string result;
    for (std::size_t wrap; (wrap = name.find('\n')) != npos; name = trim_front(name.substr(wrap)))
        result.append(name.substr(0, wrap)).push_back(' ');
    return result.append(name);
}

std::string with_plain_line_ends(std::string_view text) {
    std::string result;
    for (std::size_t end; (end = text.find("\r\n")) != npos; text.remove_prefix(end + 1))
        result += text.substr(0, end);
    return result.append(text);
}

std::string_view without_carriage_return(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

std::string_view take_line(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::string as_cells(std::string_view text, info_encoding encoding) {
    return encoding == info_encoding::utf8 ? utf8_document_to_cp437(text) : std::string(text);
}

bool names_node(std::string_view header, std::string_view name, info_encoding encoding) {
    constexpr std::string_view node_field = "Node:";
    constexpr std::string_view field_separators = ",\t"; // the directory of all manuals parts its fields with tabs
    header = without_carriage_return(header);
    for (std::size_t start = 0, end = 0; end != npos; start = end + 1) {
        end = header.find_first_of(field_separators, start);
        const std::string_view field = trim_front(header.substr(start, end - start));
        if (field.starts_with(node_field) && as_cells(trim_front(field.substr(node_field.size())), encoding) == name)
            return true;
    }
    return false;
}

// Calls `header_names(header)` for the header line of each section, and answers the body of the first for which it
// is true.
template <class HeaderTest>
std::optional<std::string_view> find_section(std::string_view document, HeaderTest header_names) {
    for (std::size_t start = document.find(node_separator), end; start != npos; start = end) {
        end = document.find(node_separator, start + 1);
        std::string_view section = document.substr(start, end - start);
        while (!section.empty() && static_cast<unsigned char>(section.front()) < ' ')
            section.remove_prefix(1);
        const std::size_t header_end = section.find('\n');
        if (header_end != npos && header_names(section.substr(0, header_end)))
            return section.substr(header_end + 1);
    }
    return std::nullopt;
}

// The body of the first section whose header line holds only `title`, such as "Indirect:".
std::optional<std::string_view> find_titled_section(std::string_view document, std::string_view title) {
    return find_section(document,
                        [&](std::string_view header) { return trim(without_carriage_return(header)) == title; });
}

std::optional<std::string_view> find_body(std::string_view document, std::string_view name, info_encoding encoding) {
    return find_section(document, [&](std::string_view header) { return names_node(header, name, encoding); });
}

struct written_reference {
    std::string_view label;
    std::string_view file;
    std::string_view node;
    bool breaks_after_label = false;
    std::size_t length = 0; // as written
};

// Splits "(file)node"; false when the parenthesis isn't closed.
bool split_file(written_reference& reference) {
    if (!reference.node.starts_with('('))
        return true;
    const std::size_t close = reference.node.find(')');
    if (close == npos)
        return false;
    reference.file = reference.node.substr(1, close - 1);
    reference.node = trim_front(reference.node.substr(close + 1));
    return true;
}

// `text` follows the mark; one of `separators` has to follow a single colon.
std::optional<written_reference> parse_reference(std::string_view text, std::string_view separators) {
    text = text.substr(0, max_reference_length);
    const std::size_t colon = text.find(':');
    if (colon == npos || colon + 1 == text.size())
        return std::nullopt;

    written_reference reference{.label = trim(text.substr(0, colon))};
    const std::string_view rest = text.substr(colon + 1);
    if (rest.starts_with(':')) {
        reference.node = reference.label;
        reference.length = colon + 2;
    } else {
        // A file name may hold the characters that end a target.
        const std::size_t end = rest.find_first_of(".,", trim_front(rest).starts_with('(') ? rest.find(')') : 0);
        if (separators.find(rest.front()) == npos || end == npos)
            return std::nullopt;
        reference.node = trim(rest.substr(0, end));
        reference.breaks_after_label = rest.starts_with('\n');
        reference.length = colon + 1 + end + 1;
    }
    if (reference.label.empty() || !split_file(reference))
        return std::nullopt;
    return reference;
}

bool starts_with_note(std::string_view text) {
    return common_prefix_len_nocase(text, note_mark) == note_mark.size();
}

// Adds the reference that `text` starts with, if any, and answers how much of `text` it took. It is read as written,
// so that only the marks that are there take part.
std::size_t take_reference(std::string_view text, bool at_line_start, info_encoding encoding, info_node& node) {
    const bool is_note = starts_with_note(text);
    if (!is_note && !(at_line_start && text.starts_with(menu_mark)))
        return 0;
    const std::size_t mark_length = is_note ? note_mark.size() : menu_mark.size();
    const auto reference = parse_reference(text.substr(mark_length), is_note ? blanks : " ");
    if (!reference)
        return 0;

    const bool means_top = reference->node.empty() && !reference->file.empty();
    const std::string label = as_cells(reference->label, encoding);
    node.references.push_back({node.text.size(), label.size(), unwrap(reference->file),
                               means_top ? "Top" : as_cells(unwrap(reference->node), encoding)});
    node.text += label;
    if (reference->breaks_after_label)
        node.text += '\n';
    return mark_length + reference->length;
}

info_node convert(std::string_view body, info_encoding encoding) {
    info_node node;
    for (std::size_t at = 0; at < body.size();) {
        const bool at_line_start = at == 0 || body[at - 1] == '\n';
        if (body[at] == '*') {
            if (const std::size_t taken = take_reference(body.substr(at), at_line_start, encoding, node)) {
                at += taken;
                continue;
            }
        }
        // No character of UTF-8 holds a '*' byte, so none is cut.
        const std::size_t end = std::min(body.find('*', at + 1), body.size());
        node.text += as_cells(body.substr(at, end - at), encoding);
        at = end;
    }
    if (node.text.ends_with('\n'))
        node.text.pop_back();
    return node;
}

} // namespace

std::vector<std::string> find_info_parts(std::string_view document, std::size_t max_parts) {
    const auto table = find_titled_section(document, "Indirect:");
    std::vector<std::string> parts;
    for (std::string_view rest = table.value_or(""); !rest.empty() && parts.size() < max_parts;) {
        const std::string_view line = take_line(rest);
        if (const std::size_t colon = line.rfind(':'); colon != npos && colon > 0)
            parts.emplace_back(line.substr(0, colon));
    }
    return parts;
}

info_encoding find_info_encoding(std::string_view document) {
    constexpr std::string_view coding_variable = "coding:";
    constexpr std::string_view utf8_name = "utf-8";
    for (std::string_view rest = find_titled_section(document, "Local Variables:").value_or(""); !rest.empty();) {
        const std::string_view line = trim(without_carriage_return(take_line(rest)));
        if (!line.starts_with(coding_variable))
            continue;
        // The name may go on with how lines end, as in "utf-8-unix".
        const std::string coding = to_lower(trim(line.substr(coding_variable.size())));
        const bool is_utf8 = coding == utf8_name || coding.starts_with(std::string(utf8_name) + '-');
        return is_utf8 ? info_encoding::utf8 : info_encoding::cells;
    }
    return info_encoding::cells;
}

std::optional<info_node> find_info_node(std::string_view document, std::string_view name, info_encoding encoding) {
    const auto body = find_body(document, name, encoding);
    if (!body)
        return std::nullopt;
    return convert(with_plain_line_ends(*body), encoding);
}

} // namespace zq
