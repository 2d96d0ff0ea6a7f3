#include "core/escape.h"

#include "core/numbers.h"

#include <algorithm>

namespace zq {
namespace {

constexpr unsigned char first_high_byte = 0x80;
constexpr std::size_t hex_escape_digits = 2;

struct named_escape {
    char byte;
    char letter;
};

constexpr named_escape named_escapes[] = {
    {'\0', '0'}, {'\a', 'a'}, {'\b', 'b'}, {'\t', 't'},   {'\n', 'n'},
    {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}, {'\x1b', 'e'}, {'\\', '\\'},
};

bool needs_escape(unsigned char c, high_bytes high) {
    return c < ' ' || c == '\\' || (c >= first_high_byte && high == high_bytes::escape);
}

void put_escape(std::string& out, char c) {
    out += '\\';
    const auto* named = std::ranges::find(named_escapes, c, &named_escape::byte);
    if (named != std::end(named_escapes)) {
        out += named->letter;
    } else {
        out += 'x';
        write_hex2(out, static_cast<std::uint8_t>(c));
    }
}

std::optional<char> take_hex_escape(std::string_view& text) {
    const std::string_view digits = text.substr(0, hex_escape_digits);
    const auto value = parse_digits(digits, hex_base);
    if (digits.size() < hex_escape_digits || !value)
        return std::nullopt;
    text.remove_prefix(digits.size());
    return static_cast<char>(*value);
}

// Consumes what follows a backslash.
std::optional<char> take_escape(std::string_view& text) {
    if (text.empty())
        return std::nullopt;
    const char letter = text.front();
    text.remove_prefix(1);
    if (letter == '"')
        return letter;
    if (letter == 'x')
        return take_hex_escape(text);
    const auto* named = std::ranges::find(named_escapes, letter, &named_escape::letter);
    return named == std::end(named_escapes) ? std::nullopt : std::optional(named->byte);
}

} // namespace

std::string escape_c_string(std::string_view text, std::string_view extra, high_bytes high) {
    std::string out;
    for (const char c : text) {
        if (c != '\0' && extra.find(c) != std::string_view::npos)
            out.append({'\\', c});
        else if (needs_escape(static_cast<unsigned char>(c), high))
            put_escape(out, c);
        else
            out += c;
    }
    return out;
}

std::string unescape_c_string(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (const auto byte = c == '\\' ? take_escape(text) : c)
            out += *byte;
    }
    return out;
}

} // namespace zq
