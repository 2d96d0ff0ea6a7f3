#include "core/store/object_stream_txt.h"

#include "core/escape.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/strings.h"

namespace zq {
namespace {

constexpr std::size_t max_number_length = 38;
constexpr char comment_start = '#';
constexpr char quote = '"';

std::string_view shown_name(field_name name) {
    return name.empty() ? "data" : name;
}

} // namespace

// The scanner. After an error it takes no more input.

std::optional<char> zq_object_stream_txt::peek() {
    if (failed())
        return std::nullopt;
    if (std::uint8_t c = 0; !ahead_ && read_exactly({&c, 1}))
        ahead_ = static_cast<char>(c);
    return ahead_;
}

char zq_object_stream_txt::take() {
    const std::optional<char> c = peek();
    if (!c)
        fail();
    ahead_.reset();
    if (c == '\n')
        ++line_;
    return c.value_or('\0');
}

bool zq_object_stream_txt::accept(char wanted) {
    return peek() == wanted && take() == wanted;
}

void zq_object_stream_txt::expect(std::string_view wanted) {
    for (const char c : wanted) {
        if (!accept(c))
            fail();
    }
}

void zq_object_stream_txt::skip_space() {
    bool in_comment = false;
    while (const std::optional<char> c = peek()) {
        in_comment = *c == comment_start || (in_comment && *c != '\n');
        if (!in_comment && static_cast<unsigned char>(*c) > ' ')
            return;
        take();
    }
}

void zq_object_stream_txt::start_token() {
    skip_space();
    token_line_ = line_;
}

void zq_object_stream_txt::start_field(field_name name) {
    start_token();
    expect(shown_name(name));
    skip_space(); // a missing "=" is blamed on the line of the name
    expect("=");
    start_token();
}

int zq_object_stream_txt::fail() {
    if (!failed())
        error_line_ = token_line_;
    return zq_object_stream::fail();
}

// Reading.

qword zq_object_stream_txt::get_number(std::size_t, field_name name) {
    start_field(name);
    const bool negative = accept('-');
    std::string token;
    for (auto c = peek(); c && (is_digit(*c) || is_letter(*c)) && token.size() <= max_number_length; c = peek())
        token += take();

    std::string_view cursor = token;
    const std::optional<qword> value = parse_number_token(cursor, decimal_base);
    if (!value || !is_digit(token.front()) || token.size() > max_number_length) {
        fail();
        return 0;
    }
    return negative ? 0 - *value : *value;
}

bool zq_object_stream_txt::get_bool(field_name name) {
    start_field(name);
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
    while (!failed() && !accept(quote)) {
        escaped += take();
        if (escaped.back() == '\\')
            escaped += take();
    }
    return failed() ? "" : std::string(up_to_nul(unescape_c_string(escaped)));
}

byte_vector zq_object_stream_txt::get_binary_alloc(std::size_t size, field_name name) {
    start_field(name);
    expect("[");
    byte_vector data;
    while (data.size() < size && !failed()) {
        start_token();
        const std::string digits{take(), take()};
        if (const auto byte = parse_digits(digits, hex_base))
            data.push_back(static_cast<std::uint8_t>(*byte));
        else
            fail();
    }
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

void zq_object_stream_txt::put_line(std::string_view text) {
    put_raw(bytes_of(std::string(indent_, ' ').append(text) + '\n'));
}

void zq_object_stream_txt::put_field(field_name name, std::string_view value) {
    put_line(fmt_string("%s=%s", shown_name(name), value));
}

void zq_object_stream_txt::put_number(qword value, std::size_t, notation how, field_name name) {
    put_field(name, fmt_string(how == notation::decimal ? "%qd" : "0x%qx", value));
}

void zq_object_stream_txt::put_bool(bool value, field_name name) {
    put_field(name, value ? "true" : "false");
}

void zq_object_stream_txt::put_string(std::string_view text, field_name name) {
    put_field(name, quote + escape_c_string(up_to_nul(text), {&quote, 1}) + quote);
}

void zq_object_stream_txt::put_binary(byte_span data, field_name name) {
    std::string digits;
    for (const std::uint8_t byte : data)
        fmt_append(digits, digits.empty() ? "%02x" : " %02x", byte);
    put_field(name, '[' + digits + ']');
}

void zq_object_stream_txt::put_info(std::string_view text) {
    put_line(fmt_string("# %s", text.substr(0, text.find('\n'))));
}

void zq_object_stream_txt::put_separator() {
    put_info("------------------------ ");
}

void zq_object_stream_txt::put_object_start(field_name name) {
    put_field(name, "{");
    ++indent_;
}

void zq_object_stream_txt::put_object_end() {
    --indent_;
    put_line("}");
}

} // namespace zq
