/*
 * Reads and writes strings that are ended by a NUL or led by their length. The counted forms share
 * one reader, in which the unit type sets the width of both length and characters. Data that end
 * early give no string at all, not the part that was read.
 */
#include "core/streams/stream_strings.h"

#include "core/byte_order.h"
#include "core/strings.h"

#include <array>

namespace zq {
namespace {

template <class Integer> std::optional<Integer> read_little_endian(zq_stream& stream) {
    std::array<std::uint8_t, sizeof(Integer)> bytes{};
    if (!stream.read_exactly(bytes))
        return std::nullopt;
    return static_cast<Integer>(read_int_in_order(bytes, byte_order::little_endian));
}

// The length and each character are one Unit wide.
template <class Unit> std::optional<std::string> read_counted_string(zq_stream& stream) {
    const auto length = read_little_endian<Unit>(stream);
    if (!length)
        return std::nullopt;
    std::string text;
    // Grows only as characters arrive, so a large length over short data reserves nothing ahead. A
    // length of 0 gives an empty string, which differs from no string.
    while (text.size() < *length) {
        const auto c = read_little_endian<Unit>(stream);
        if (!c)
            return std::nullopt;
        text += static_cast<char>(*c);
    }
    return text;
}

} // namespace

std::optional<std::string> read_string_z(zq_stream& stream) {
    std::string text;
    // The character is appended after the test for NUL, so the terminator is consumed but not
    // kept.
    for (std::uint8_t c = 0; stream.read_exactly({&c, 1}); text += static_cast<char>(c)) {
        if (c == 0)
            return text;
    }
    return std::nullopt;
}

int write_string_z(zq_stream& stream, std::string_view text) {
    // Cut at the first NUL, where the reader would stop anyway.
    return stream.write_all(bytes_of(std::string(up_to_nul(text)) + '\0'));
}

std::optional<std::string> read_string_p(zq_stream& stream) {
    return read_counted_string<std::uint8_t>(stream);
}

int write_string_p(zq_stream& stream, std::string_view text) {
    // Uncut, 256 characters would be led by the length byte 0.
    text = text.substr(0, std::numeric_limits<std::uint8_t>::max());
    return stream.write_all(bytes_of(std::string(1, static_cast<char>(text.size())).append(text)));
}

std::optional<std::string> read_string_w(zq_stream& stream) {
    return read_counted_string<std::uint16_t>(stream);
}

} // namespace zq
