#pragma once
// The info format: finding a node in a document and turning it into the text that is shown.
//
// A node starts after the byte 0x1F with a header line such as "File: a.info,  Node: Top,  Next: About". Its body
// refers to other nodes with "*note Label::" or "*note Label: (file)Node." and, at the start of a line, "* Label::".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

struct info_reference {
    // Of the label in the shown text. It may span lines.
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string file; // empty for the same document
    std::string node;
};

struct info_node {
    std::string text; // of each reference, only the label is left
    std::vector<info_reference> references;
};

// Whatever is not a well-formed reference stays as plain text.
std::optional<info_node> find_info_node(std::string_view document, std::string_view name);

// A long document is split into parts, and its first file holds only their names, in a section such as
// "Indirect:\na.info-1: 1180\na.info-2: 301520\n" (the numbers are offsets in the whole text). Empty when there is
// none.
std::vector<std::string> find_info_parts(std::string_view document);

} // namespace zq
