#include "viewers/lines/tag_value.h"

#include "core/format.h"
#include "core/numbers.h"

#include <array>
#include <ctime>
#include <limits>

namespace zq {
namespace {

constexpr int hex_digits_per_byte = 2;
constexpr qword hex_digit_mask = 0xf;

// A number in "hh:mm:ss dd.mm.yyyy +1900".
struct time_part {
    int std::tm::*member;
    int bias; // what is shown less what `std::tm` holds
    int lowest;
    int highest;
};
constexpr time_part hour{&std::tm::tm_hour, 0, 0, 23};
constexpr time_part minute{&std::tm::tm_min, 0, 0, 59};
constexpr time_part second{&std::tm::tm_sec, 0, 0, 59};
constexpr time_part day{&std::tm::tm_mday, 0, 1, 31};
constexpr time_part month{&std::tm::tm_mon, 1, 1, 12};
constexpr time_part year{&std::tm::tm_year, 0, 70, 205};

struct time_digit {
    int column;
    time_part part;
    int weight;
};
constexpr time_digit time_digits[] = {
    {0, hour, 10}, {1, hour, 1},    {3, minute, 10}, {4, minute, 1},   {6, second, 10}, {7, second, 1}, {9, day, 10},
    {10, day, 1},  {12, month, 10}, {13, month, 1},  {15, year, 1000}, {16, year, 100}, {17, year, 10}, {18, year, 1},
};

std::tm utc_fields(qword seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

std::string time_text(qword seconds) {
    const std::tm t = utc_fields(seconds);
    return fmt_string("%02d:%02d:%02d %02d.%02d.%04d +1900", t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday,
                      t.tm_mon + month.bias, t.tm_year);
}

std::optional<qword> type_over_time(qword seconds, const time_digit& digit, char key) {
    if (!is_digit(key))
        return std::nullopt;
    const time_part& part = digit.part;
    std::tm fields = utc_fields(seconds);
    int number = fields.*part.member + part.bias;
    number += (key - '0' - number / digit.weight % static_cast<int>(decimal_base)) * digit.weight;
    // On the way from "10" to "05" a day or month passes through 0, which must not spill into the one before.
    if (number == 0 && part.lowest == 1)
        number = 1;
    if (number < part.lowest || number > part.highest)
        return std::nullopt;
    fields.*part.member = number - part.bias;
    const std::time_t result = timegm(&fields);
    return result <= std::numeric_limits<std::uint32_t>::max() ? std::optional<qword>(result) : std::nullopt;
}

std::optional<qword> type_over_integer(qword value, int digits_to_the_right, char key) {
    const int typed = hex_digit_value(key);
    if (typed < 0)
        return std::nullopt;
    const unsigned shift = digits_to_the_right * bits_per_hex_digit;
    return (value & ~(hex_digit_mask << shift)) | static_cast<qword>(typed) << shift;
}

std::optional<qword> type_over_bit(qword byte, unsigned bit, char key) {
    const qword mask = qword{1} << bit;
    switch (key) {
    case '0': return byte & ~mask;
    case '1': return byte | mask;
    case ' ': return byte ^ mask;
    default: return std::nullopt;
    }
}

void append_value(std::string& out, const tag& field, qword value) {
    switch (field.kind) {
    case tag_kind::edit_integer: write_hex(out, value, tag_get_digits(field)); return;
    case tag_kind::edit_time: out += time_text(value); return;
    case tag_kind::edit_char: out += static_cast<char>(value); return;
    case tag_kind::edit_bit: out += (value >> field.bit & 1) != 0 ? '1' : '0'; return;
    default: out += value == low_dword(value) ? lookup_text(low_dword(value), field.table, "") : "";
    }
}

} // namespace

std::optional<qword> read_tag_value(const tag& field, zq_streamfile& file) {
    std::array<std::uint8_t, qword_field> buffer{};
    const mutable_byte_span bytes = mutable_byte_span(buffer).first(field.size);
    if (file.read_at(field.offset, bytes) != bytes.size())
        return std::nullopt;
    return read_int64_in_order(bytes, field.order);
}

byte_vector encode_tag_value(const tag& field, qword value) {
    byte_vector bytes(field.size);
    write_int_in_order(bytes, value, field.order);
    return bytes;
}

void append_tag_text(std::string& out, const tag& field, zq_streamfile& file) {
    switch (field.kind) {
    case tag_kind::link:
    case tag_kind::group_separator:
    case tag_kind::color: return;
    case tag_kind::flags: out += "details"; return;
    case tag_kind::separator: out += field.glyph; return;
    default:
        if (const auto value = read_tag_value(field, file))
            append_value(out, field, *value);
        else
            out.append(field.kind == tag_kind::edit_integer ? tag_get_digits(field) : 1, '?');
    }
}

int tag_get_digits(const tag& field) {
    switch (field.kind) {
    case tag_kind::edit_integer: return field.size * hex_digits_per_byte;
    case tag_kind::edit_time: return std::size(time_digits);
    default: return 1;
    }
}

int tag_get_digit_column(const tag& field, int digit) {
    return field.kind == tag_kind::edit_time ? time_digits[digit].column : digit;
}

std::optional<qword> type_over_digit(const tag& field, qword value, int digit, char key) {
    const auto byte = static_cast<std::uint8_t>(key);
    switch (field.kind) {
    case tag_kind::edit_integer: return type_over_integer(value, tag_get_digits(field) - 1 - digit, key);
    case tag_kind::edit_time: return type_over_time(value, time_digits[digit], key);
    case tag_kind::edit_char: return byte >= ' ' ? std::optional<qword>(byte) : std::nullopt;
    case tag_kind::edit_bit: return type_over_bit(value, field.bit, key);
    default: return std::nullopt;
    }
}

} // namespace zq
