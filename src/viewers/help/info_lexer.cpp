/*
 * Cuts the text into reference labels and single plain characters, and colours the label under the
 * cursor apart from the others. The map and the viewer are borrowed through init, which has to
 * come before tokens or colours are asked for.
 */
#include "viewers/help/info_lexer.h"

#include "ui/view.h"

namespace zq {

const info_xref* xref_at(const xref_map& xrefs, text_pos pos) {
    // This is the first label that starts after `pos`, so the one before it is the candidate: with
    // labels at columns 4 and 20, column 10 tests the one at 4.
    const auto following = xrefs.upper_bound(pos);
    if (following == xrefs.begin())
        return nullptr;
    const auto& [start, xref] = *std::prev(following);
    return start.line == pos.line && pos.column < start.column + xref.length ? &xref : nullptr;
}

void zq_info_lexer::init(const xref_map& xrefs, const zq_view& viewer) {
    xrefs_ = &xrefs;
    viewer_ = &viewer;
}

lexer_token zq_info_lexer::next_token(std::string_view text, text_pos pos, bool, lexer_state&) const {
    if (text.empty())
        return {};
    const auto found = xrefs_->find(pos);
    if (found == xrefs_->end())
        return {plain_text, 1};
    const info_xref& xref = found->second;
    return {xref_at(*xrefs_, cursor_) == &xref ? reference_at_cursor : reference, xref.length};
}

color_pair zq_info_lexer::token_color(token_kind kind) const {
    switch (kind) {
    case reference: return viewer_->get_color(generic_role::text_shortcut);
    case reference_at_cursor: return viewer_->get_color(generic_role::text_shortcut_selected);
    default: return viewer_->get_color(generic_role::text_focused);
    }
}

} // namespace zq
