/*
 * Describes the search modes in a table and builds the form of a mode from its entry. The entry
 * supplies the functions that add the pattern fields and create the request, so the form itself
 * knows no mode by name. Accepting a form checks the pattern, records the form in the history,
 * creates the request and then reads the limits. Mistakes in the pattern or the limits leave as
 * exceptions.
 */
#include "viewers/search/search_forms.h"

#include "core/escape.h"
#include "eval/expression.h"
#include "ui/widgets/form.h"
#include "viewers/format_viewer.h"
#include "viewers/search/range_search.h"

namespace zq {
namespace {

constexpr int max_pattern = 64;
constexpr int max_expression = 256;
constexpr int max_limit = 10;

constexpr bounds pattern_area{1, 1, 46, 1};
// Shares row 3 with the hint, as no mode has both. The replace dialog puts these fields in a group
// of 5 rows, so they have to end at row 4.
constexpr bounds hex_area{1, 3, 46, 2};
constexpr bounds hint_area{1, 3, 46, 1};
constexpr bounds from_area{11, 6, 13, 1};
constexpr bounds to_area{34, 6, 13, 1};
constexpr bounds options_area{1, 8, 22, 1};

zq_inputfield& add_evalstr_field(zq_group& form, history_id history) {
    return add_field(form, pattern_area, "s~earch evaluated string", max_pattern, history);
}

zq_inputfield& add_regex_field(zq_group& form, history_id history) {
    return add_field(form, pattern_area, "s~earch regex", max_pattern, history);
}

zq_inputfield& add_expr_field(zq_group& form, history_id history) {
    form.add<zq_statictext>(hint_area, "stops if expression evaluates to non-zero");
    return add_field(form, pattern_area, "s~earch expression", max_expression, history);
}

template <class Request> owned<zq_search_request> request_of(std::string_view pattern, letter_case letters) {
    return make<Request>(pattern, letters);
}

// Evaluates once, when the form is accepted, and searches for the resulting bytes. The request has
// the same type as one for plain bytes, so replacing treats both alike.
owned<zq_search_request> evalstr_request(std::string_view expression, letter_case letters) {
    try {
        return make<zq_fxbin_search_request>(evaluate_expression(expression).to_text(), letters);
    } catch (const eval_error& error) {
        throw_search_eval_error(error);
    }
}

// Passes the source on unevaluated; the case is dropped, as this mode has no checkbox for it.
owned<zq_search_request> expr_request(std::string_view expression, letter_case) {
    return make<zq_expr_search_request>(expression);
}

constexpr search_mode_entry modes[] = {
    {"bin: hex/ascii", search_modes::bytes, search_class::physical, history_id::search_bytes, "hex/ascii",
     add_hexascii_fields, true, request_of<zq_fxbin_search_request>},
    {"bin: eval str", search_modes::evaluated_string, search_class::physical, history_id::search_evaluated_string,
     "eval str", add_evalstr_field, true, evalstr_request},
    {"display: regex", search_modes::regex, search_class::visual, history_id::search_regex, "regex", add_regex_field,
     true, request_of<zq_regex_search_request>},
    {"expr non-zero", search_modes::expression, search_class::physical, history_id::search_expression, "expr",
     add_expr_field, false, expr_request},
};

// `convert` is the viewer's way from a text to a place.
template <class Convert> auto parse_limit(const zq_inputfield& field, std::string_view name, Convert convert) {
    // Stays empty when the field is, which means no limit. A text that `convert` can't turn into a
    // place throws, so a typing error isn't taken for an absent limit.
    decltype(convert(field.text())) place;
    if (!field.text().empty() && !(place = convert(field.text())))
        throw zq_msg_exception("%s: invalid expression: '%s'", name, field.text());
    return place;
}

} // namespace

std::span<const search_mode_entry> search_mode_table() {
    return modes;
}

zq_inputfield& add_hexascii_fields(zq_group& form, history_id history) {
    zq_inputfield& ascii = add_field(form, pattern_area, "~ascii", max_pattern, history);
    auto& hex = form.add<zq_hexinputfield>(hex_area, max_pattern);
    hex.attach(ascii);
    add_label(hex, "~hex");
    return ascii;
}

void zq_search_form::init(const bounds& area, const search_mode_entry& mode) {
    zq_group::init(area, view_option::selectable, mode.name);
    mode_ = &mode;
    pattern_ = &mode.add_pattern_fields(*this, mode.history);
    const bool visual = mode.cls == search_class::visual;
    from_ = &add_field(*this, from_area, visual ? "~from addr" : "~from ofs", max_limit, history_id::none,
                       label_place::left);
    to_ = &add_field(*this, to_area, visual ? "~to addr" : "~to ofs", max_limit, history_id::none, label_place::left);
    // Without the checkbox options_ stays null, and get_case answers sensitive.
    if (mode.asks_for_case)
        options_ = &add_checkboxes(*this, options_area, {"case ~insensitive"});
}

letter_case zq_search_form::get_case() const {
    return options_ && options_->is_checked(0) ? letter_case::insensitive : letter_case::sensitive;
}

// The case comes first, then the limits that were filled in; with both left empty, the text ends
// in "(case-sensitive)" or "(case-insensitive)".
std::string zq_search_form::history_text() const {
    std::string text = escape_c_string(pattern_->text());
    text += get_case() == letter_case::insensitive ? " (case-insensitive" : " (case-sensitive";
    if (!from_->text().empty())
        text += ", start=" + escape_c_string(from_->text());
    if (!to_->text().empty())
        text += ", end=" + escape_c_string(to_->text());
    return text + ")";
}

search_query zq_search_form::accept(zq_format_viewer* viewer) const {
    if (pattern_->text().empty())
        throw zq_msg_exception("%s: string is empty", mode_->short_name);
    // Done before the request is created, so an expression that fails to compile or evaluate is in
    // the history too and can be corrected.
    add_history_entry(mode_->history, history_text(), this);

    search_query query{mode_->create_request(pattern_->text(), get_case())};
    // An expression that isn't empty can still evaluate to an empty string, which would leave no
    // bytes to find.
    if (query.request->text().empty())
        throw zq_msg_exception("%s: string is empty", mode_->short_name);
    if (!viewer)
        return query;
    if (mode_->cls == search_class::visual) {
        const auto to_pos = [viewer](std::string_view text) { return viewer->text_to_pos(text); };
        query.start_line = parse_limit(*from_, "start-address", to_pos);
        // Parsed for its error alone; a visual query has no field for an end.
        parse_limit(*to_, "end-address", to_pos);
    } else {
        const auto to_offset = [viewer](std::string_view text) { return viewer->text_to_offset(text); };
        query.start = parse_limit(*from_, "start-offset", to_offset);
        query.end = parse_limit(*to_, "end-offset", to_offset);
    }
    return query;
}

} // namespace zq
