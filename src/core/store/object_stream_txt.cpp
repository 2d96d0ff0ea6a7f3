/*
 * Scans and prints the text encoding. Reading works on `ahead_`, a view into `piece_` that
 * read_piece() refills; start_field() takes the name and the "=", and the getter then parses the
 * value. A failure empties the view and stops refills, so later getters fall through to zero,
 * false or empty results. Writing builds each line in `line_out_`, indented by the depth of open
 * objects, and sends it in one call.
 */
#include "core/store/object_stream_txt.h"

#include "core/escape.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/strings.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t piece_size = 0x4000;
constexpr std::size_t max_number_length = 38;
constexpr char comment_start = '#';
constexpr std::string_view quote = "\"";

// Used by both the reader and the writer, so a field without a name comes back under the same
// word.
std::string_view shown_name(field_name name) {
    return name.empty() ? "data" : name;
}

} // namespace

// The scanner. After an error it takes no more input.

// Tops up `ahead_` to `wanted` characters, or as many as there are left.
inline void zq_object_stream_txt::look_ahead(std::size_t wanted) {
    if (ahead_.size() < wanted)
        read_piece();
}

void zq_object_stream_txt::read_piece() {
    if (failed())
        return;
    // Only the scanned front is dropped. With 10 of 16384 characters left, 16374 go and up to
    // 16384 new ones follow the 10. Changing `piece_` invalidates the view, so `ahead_` has to be
    // set again at the end.
    piece_.erase(0, piece_.size() - ahead_.size());
    const std::size_t kept = piece_.size();
    piece_.resize(kept + piece_size);
    piece_.resize(kept + read(mutable_bytes_of(piece_).subspan(kept)));
    ahead_ = piece_;
}

inline std::optional<char> zq_object_stream_txt::peek() {
    look_ahead(1);
    return ahead_.empty() ? std::nullopt : std::optional(ahead_.front());
}

inline char zq_object_stream_txt::take() {
    const std::optional<char> c = peek();
    if (!c) {
        fail();
        return '\0';
    }
    ahead_.remove_prefix(1);
    line_ += c == '\n';
    return *c;
}

// `wanted` holds no line break.
inline bool zq_object_stream_txt::accept(std::string_view wanted) {
    look_ahead(wanted.size());
    const bool found = ahead_.starts_with(wanted);
    // Unlike take(), this does not count lines, hence the condition on `wanted`.
    if (found)
        ahead_.remove_prefix(wanted.size());
    return found;
}

inline void zq_object_stream_txt::expect(std::string_view wanted) {
    if (!accept(wanted))
        fail();
}

inline void zq_object_stream_txt::skip_space() {
    bool in_comment = false;
    while (const std::optional<char> c = peek()) {
        // The line break that ends a comment is itself skipped as space. The cast below keeps
        // bytes from 0x80 up from counting as space where char is signed.
        in_comment = *c == comment_start || (in_comment && *c != '\n');
        if (!in_comment && static_cast<unsigned char>(*c) > ' ')
            return;
        take();
    }
}

inline void zq_object_stream_txt::start_token() {
    skip_space();
    token_line_ = line_;
}

void zq_object_stream_txt::start_field(field_name name) {
    if (failed()) // perhaps in another layer
        ahead_ = {};
    start_token();
    expect(shown_name(name));
    skip_space(); // a missing "=" is blamed on the line of the name
    expect("=");
    start_token();
}

int zq_object_stream_txt::fail() {
    // Only the first failure sets the line; those that follow from it leave it alone.
    if (!failed())
        error_line_ = token_line_;
    ahead_ = {};
    return zq_object_stream::fail();
}

// Reading.

qword zq_object_stream_txt::get_number(std::size_t, field_name name) {
    start_field(name);
    const bool negative = accept("-");
    // One character more than the limit is requested, so that a token that is too long is seen as
    // such and not cut to a valid one. Letters belong to the token, as in 0x1f.
    look_ahead(max_number_length + 1);
    const auto end = std::ranges::find_if(ahead_, [](char c) { return !is_digit(c) && !is_letter(c); });
    const std::string_view token(ahead_.begin(), end);
    ahead_.remove_prefix(token.size());

    std::string_view cursor = token;
    const std::optional<qword> value = parse_number_token(cursor, decimal_base);
    if (!value || !is_digit(token.front()) || token.size() > max_number_length) {
        fail();
        return 0;
    }
    // Negation wraps modulo 2^64, so "-1" gives the qword with all bits set.
    return negative ? 0 - *value : *value;
}

bool zq_object_stream_txt::get_bool(field_name name) {
    start_field(name);
    // Anything that does not begin with 'f' has to be "true", so another word fails and gives
    // false.
    const bool value = peek() != 'f';
    expect(value ? "true" : "false");
    return value && !failed();
}

std::string zq_object_stream_txt::get_string(field_name name) {
    start_field(name);
    if (!accept(quote)) {
        expect("NULL");
        return {};
    }
    std::string escaped;
    while (peek() && !ahead_.starts_with(quote)) {
        escaped += take();
        // The character after a backslash is taken along with it, so an escaped quote does not end
        // the string: a\"b" stops at the second quote.
        if (escaped.back() == '\\')
            escaped += take();
    }
    expect(quote);
    return failed() ? "" : std::string(up_to_nul(unescape_c_string(escaped)));
}

byte_vector zq_object_stream_txt::get_binary_alloc(std::size_t size, field_name name) {
    start_field(name);
    expect("[");
    byte_vector data;
    while (data.size() < size && !failed()) {
        start_token();
        // Braces fix the order of evaluation from left to right, so the first character taken is
        // the high digit. As arguments in parentheses the two calls could run in either order.
        const std::string digits{take(), take()};
        if (const auto byte = parse_digits(digits, hex_base))
            data.push_back(static_cast<std::uint8_t>(*byte));
        else
            fail();
    }
    // Exactly `size` bytes have to be listed: a further pair of digits stands where the bracket is
    // expected and fails.
    start_token();
    expect("]");
    return failed() ? byte_vector() : data;
}

void zq_object_stream_txt::get_object_start(field_name name) {
    start_field(name);
    expect("{");
}

void zq_object_stream_txt::get_object_end() {
    start_token();
    expect("}");
}

// Writing.

void zq_object_stream_txt::put_line(std::initializer_list<std::string_view> parts) {
    line_out_.assign(indent_, ' ');
    for (const std::string_view part : parts)
        line_out_ += part;
    put_raw(bytes_of(line_out_ += '\n'));
}

void zq_object_stream_txt::put_field(field_name name, std::string_view value) {
    put_line({shown_name(name), "=", value});
}

void zq_object_stream_txt::put_number(qword value, std::size_t, notation how, field_name name) {
    put_field(name, fmt_string(how == notation::decimal ? "%qd" : "0x%qx", value));
}

void zq_object_stream_txt::put_bool(bool value, field_name name) {
    put_field(name, value ? "true" : "false");
}

void zq_object_stream_txt::put_string(std::string_view text, field_name name) {
    put_field(name, fmt_string("\"%s\"", escape_c_string(up_to_nul(text), quote)));
}

void zq_object_stream_txt::put_binary(byte_span data, field_name name) {
    std::string digits;
    // The space goes before every byte but the first: 1 and 255 give [01 ff], and no data give [].
    for (const std::uint8_t byte : data)
        fmt_append(digits, digits.empty() ? "%02x" : " %02x", byte);
    put_field(name, '[' + digits + ']');
}

void zq_object_stream_txt::put_info(std::string_view text) {
    // Text after a line break would start a line without '#', and be read back as a field, so only
    // the first line is written.
    put_line({"# ", text.substr(0, text.find('\n'))});
}

void zq_object_stream_txt::put_separator() {
    put_info("------------------------ ");
}

void zq_object_stream_txt::put_object_start(field_name name) {
    put_field(name, "{");
    // The indent rises after the opening line and falls before the closing one, which puts the
    // brace under the name.
    ++indent_;
}

void zq_object_stream_txt::put_object_end() {
    --indent_;
    put_line({"}"});
}

} // namespace zq
