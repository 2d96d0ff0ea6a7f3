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

// How the text of a document is written.
enum class info_encoding {
    cells, // in the code page of the screen, or one that is taken for it
    utf8,
};

// What the document says it is written in, as "coding: utf-8" in the local variables at its end. Only UTF-8 is told
// apart.
info_encoding find_info_encoding(std::string_view document);

// Whatever is not a well-formed reference stays as plain text. Text in UTF-8 is turned into cells, and `name` is one
// as it shows.
std::optional<info_node> find_info_node(std::string_view document, std::string_view name,
                                        info_encoding encoding = info_encoding::cells);

// A long document is split into parts, and its first file holds only their names, in a section such as
// "Indirect:\na.info-1: 1180\na.info-2: 301520\n" (the numbers are offsets in the whole text). Empty when there is
// none, and the first `max_parts` when there are more.
std::vector<std::string> find_info_parts(std::string_view document, std::size_t max_parts);

} // namespace zq
