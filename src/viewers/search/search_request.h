#pragma once
// What to search for: bytes, a regular expression over the displayed lines, or an expression that turns non-zero.

#include "core/bytes.h"
#include "core/exception.h"
#include "core/flag_set.h"
#include "core/object.h"

#include <optional>
#include <string>
#include <string_view>

#include <regex.h>

namespace zq {

// A physical search works on file offsets, a visual one on the lines of a viewer.
enum class search_class { physical, visual };

enum class letter_case { sensitive, insensitive };

// The modes that a viewer offers in its search dialog.
enum class search_modes : std::uint8_t {
    bytes = 0x1,
    evaluated_string = 0x2,
    regex = 0x4,
    expression = 0x8,
    all = 0xf
};
template <> inline constexpr bool is_flag_set<search_modes> = true;

class zq_search_request : public Object {
public:
    virtual search_class cls() const { return search_class::physical; }
    virtual owned<zq_search_request> copy() const = 0;
    owned<Object> clone() const final { return copy(); }

    // The bytes to find, or the source of the expression.
    const std::string& text() const { return text_; }
    letter_case get_case() const { return case_; }

protected:
    void init(std::string_view text, letter_case letters = letter_case::sensitive);

private:
    std::string text_;
    letter_case case_ = letter_case::sensitive;
};

class zq_fxbin_search_request : public zq_search_request {
public:
    using zq_search_request::init;
    owned<zq_search_request> copy() const override;
};

class zq_expr_search_request : public zq_search_request {
public:
    void init(std::string_view expression) { zq_search_request::init(expression); }
    owned<zq_search_request> copy() const override;
};

class zq_regex_search_exception : public zq_msg_exception {
public:
    zq_regex_search_exception(int error, const regex_t& pattern);
};

class zq_regex_search_request : public zq_search_request {
public:
    struct line_match {
        int column;
        int length;
    };

    // Takes a POSIX extended regular expression over bytes. Throws zq_regex_search_exception.
    void init(std::string_view expression, letter_case letters);
    void done() override;

    search_class cls() const override { return search_class::visual; }
    owned<zq_search_request> copy() const override;

    // The first match in a line of plain text.
    std::optional<line_match> match(std::string_view line) const;

private:
    regex_t pattern_{};
    bool compiled_ = false;
};

} // namespace zq
