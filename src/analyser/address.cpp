#include "analyser/address.h"

#include <array>
#include <charconv>

namespace zq {
namespace {

constexpr int hexadecimal = 16;
constexpr std::size_t bits_per_digit = 4;
constexpr std::size_t segment_digits = 4;
constexpr std::size_t max_digits = 16;
constexpr auto width_bits = AddressFormat::no_text;

// Labels are made of these by the hundred thousand, hence no format string.
void append_number(std::string& out, std::uint64_t number, std::size_t digits, AddressFormat format) {
    std::array<char, max_digits> buffer{};
    const char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, hexadecimal).ptr;
    const auto length = static_cast<std::size_t>(end - buffer.data());

    if (has(format, AddressFormat::prefix_0x))
        out += "0x";
    if (const AddressFormat width = format & width_bits; width != AddressFormat::minimal)
        out.append(digits - length, width == AddressFormat::zero_padded ? '0' : ' ');
    for (const char digit : std::string_view(buffer.data(), length))
        out += has(format, AddressFormat::upper_case) && digit >= 'a' ? static_cast<char>(digit - 'a' + 'A') : digit;
    if (has(format, AddressFormat::suffix_h))
        out += 'h';
}

} // namespace

Address Address::from_cpu_address(address_kind kind, CpuAddress cpu) {
    return kind == address_kind::flat64 ? AddressFlat64(cpu.address64()) : Address(kind, cpu.segment(), cpu.offset());
}

CpuAddress Address::to_cpu_address() const {
    if (kind_ == address_kind::flat64)
        return CpuAddress::flat64(value_);
    return CpuAddress::segmented(segment(), static_cast<std::uint32_t>(offset()));
}

std::string Address::format_text(AddressFormat format) const {
    if (!is_valid())
        return "*INVALID";
    const AddressFormat width = format & width_bits;
    if (width == AddressFormat::no_text)
        return {};
    if (kind_ == address_kind::flat64)
        format &= ~AddressFormat::upper_case;

    std::string text;
    if (is_segmented()) {
        append_number(text, segment(), segment_digits, format);
        text += ':';
        if (width == AddressFormat::blank_padded || kind_ == address_kind::x86_1616)
            format = (format & ~width_bits) | AddressFormat::zero_padded;
    }
    append_number(text, offset(), shape().offset_bits / bits_per_digit, format);
    return text;
}

} // namespace zq
