/*
 * Stores what to search for and, for regular expressions, compiles the pattern and matches it
 * against lines. A request is copied by building a new one from its text and, where it matters,
 * its case. Compiling and matching both run in the "C" locale, so that they agree on what a
 * character is.
 */
#include "viewers/search/search_request.h"

#include "core/strings.h"

#include <clocale>

namespace zq {
namespace {

// Lines are bytes. In the terminal's locale the C library would take them for UTF-8.
class plain_locale_scope {
public:
    plain_locale_scope() = default;
    // A copy would put back and free the same locale a second time.
    plain_locale_scope(const plain_locale_scope&) = delete;
    plain_locale_scope& operator=(const plain_locale_scope&) = delete;
    // uselocale puts the earlier locale back and answers the one it replaces, the "C" locale made
    // below, which may be freed once it is no longer in use.
    ~plain_locale_scope() { freelocale(uselocale(previous_)); }

private:
    locale_t previous_ = uselocale(newlocale(LC_ALL_MASK, "C", nullptr));
};

std::string regex_error_text(int error, const regex_t& pattern) {
    constexpr std::size_t max_size = 128;
    std::string text(max_size, '\0');
    regerror(error, &pattern, text.data(), text.size());
    return std::string(up_to_nul(text));
}

} // namespace

void zq_search_request::init(std::string_view text, letter_case letters) {
    text_ = text;
    case_ = letters;
}

owned<zq_search_request> zq_fxbin_search_request::copy() const {
    return make<zq_fxbin_search_request>(text(), get_case());
}

owned<zq_search_request> zq_expr_search_request::copy() const {
    return make<zq_expr_search_request>(text());
}

zq_regex_search_exception::zq_regex_search_exception(int error, const regex_t& pattern)
    : zq_msg_exception("error compiling regex: %s", regex_error_text(error, pattern)) {}

void zq_regex_search_request::init(std::string_view expression, letter_case letters) {
    zq_search_request::init(expression, letters);
    const plain_locale_scope bytes_only;
    const int flags = REG_EXTENDED | (letters == letter_case::insensitive ? REG_ICASE : 0);
    // Throws before compiled_ is set, so done() doesn't free a pattern that was not compiled.
    if (const int error = regcomp(&pattern_, text().c_str(), flags))
        throw zq_regex_search_exception(error, pattern_);
    compiled_ = true;
}

void zq_regex_search_request::done() {
    if (compiled_)
        regfree(&pattern_);
    zq_search_request::done();
}

owned<zq_search_request> zq_regex_search_request::copy() const {
    return make<zq_regex_search_request>(text(), get_case());
}

std::optional<zq_regex_search_request::line_match> zq_regex_search_request::match(std::string_view line) const {
    const plain_locale_scope bytes_only;
    regmatch_t found{};
    if (regexec(&pattern_, bytes_to_text(bytes_of(line)).c_str(), 1, &found, 0) != 0)
        return std::nullopt;
    // Offsets in bytes: a match from 3 up to 7 gives column 3 and length 4. The length is 0 when
    // the expression matches an empty string, as x* may.
    return line_match{found.rm_so, found.rm_eo - found.rm_so};
}

} // namespace zq
