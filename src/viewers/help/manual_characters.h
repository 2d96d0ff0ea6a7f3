#pragma once
// How a manual written in UTF-8 shows in the cells of the screen's code page.

#include <string>
#include <string_view>

namespace zq {

// Shows what the code page lacks in a manual.
constexpr char substitute_cell = '?';

// The cells that show a document written in UTF-8. A character that the code page has is its cell, the glyphs of the
// control codes included but for those that lay out a line; common punctuation is its ASCII look-alike; any other
// character, and each piece that is not UTF-8, is one `substitute_cell`.
std::string utf8_document_to_cp437(std::string_view text);

} // namespace zq
