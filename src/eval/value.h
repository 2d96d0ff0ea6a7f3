#pragma once
// The values that expressions compute with: 64-bit integers, binary-safe strings and doubles.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace zq {

enum class eval_value_type { integer, string, floating };

// Integers are unsigned in all arithmetic and comparisons; only their decimal text is signed.
class eval_value {
public:
    static eval_value from_int(std::int64_t number) { return from_qword(static_cast<std::uint64_t>(number)); }
    static eval_value from_qword(std::uint64_t number) { return eval_value(number); }
    static eval_value from_text(std::string text) { return eval_value(std::move(text)); }
    static eval_value from_float(double number) { return eval_value(number); }

    eval_value_type type() const { return static_cast<eval_value_type>(payload_.index()); }

    // No conversion fails: a string gives the number it starts with, or 0; a float is rounded by eval_float_to_int.
    std::uint64_t to_int() const {
        const auto* number = std::get_if<std::uint64_t>(&payload_);
        return number ? *number : convert_to_int();
    }
    double to_float() const;
    std::string to_text() const;

    bool operator==(const eval_value&) const = default;

private:
    template <class T> explicit eval_value(T payload) : payload_(std::in_place_type<T>, std::move(payload)) {}
    std::uint64_t convert_to_int() const;

    std::variant<std::uint64_t, std::string, double> payload_; // in the order of eval_value_type
};

// Rounds half away from zero. What doesn't fit a signed 32-bit number gives the lowest one.
std::int32_t eval_float_to_int(double number);

} // namespace zq
