#pragma once
// Colours the cross-references of the info node that a viewer shows.

#include "viewers/text/syntax/syntax_lexer.h"

#include <map>

namespace zq {

class zq_view;

// The part of a reference's label that lies on one line.
struct info_xref {
    std::size_t length = 0;
    std::string file;
    std::string node;
};

// By the position of their first character.
using xref_map = std::map<text_pos, info_xref>;

// Null when no label covers the position.
const info_xref* xref_at(const xref_map& xrefs, text_pos pos);

class zq_info_lexer : public zq_syntax_lexer {
public:
    // Both are borrowed; the colours are those of the viewer's palette.
    void init(const xref_map& xrefs, const zq_view& viewer);
    void set_cursor(text_pos cursor) { cursor_ = cursor; }

    std::string_view name() const override { return "infoview"; }
    lexer_token next_token(std::string_view text, text_pos pos, bool at_line_start, lexer_state& state) const override;
    color_pair token_color(token_kind kind) const override;
    color_pair marker_color() const override { return make_color_pair(color::light_grey, color::black); }

private:
    enum token : token_kind { plain_text = 1, reference, reference_at_cursor };

    const xref_map* xrefs_ = nullptr;
    const zq_view* viewer_ = nullptr;
    text_pos cursor_;
};

} // namespace zq
