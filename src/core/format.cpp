#include "core/format.h"

#include "core/numbers.h"
#include "core/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace zq {
namespace {

constexpr std::size_t max_field_size = 0x10000;
constexpr std::size_t default_decimals = 6;
constexpr std::size_t max_decimals = 16;

struct directive {
    bool left_justify = false;
    bool always_sign = false;
    bool blank_sign = false;
    bool zero_fill = false;
    bool wide = false;
    std::size_t width = 0;
    std::optional<std::size_t> precision;

    std::string_view sign(bool negative) const { return negative ? "-" : always_sign ? "+" : blank_sign ? " " : ""; }
    std::size_t fill_for(std::size_t length) const { return width > length ? width - length : 0; }
};

// A number is its sign, at least `zeros` zeros and its digits, filled up to the width.
void put_number(std::string& out, const directive& how, std::string_view sign, std::size_t zeros,
                std::string_view digits) {
    std::size_t fill = how.fill_for(sign.size() + zeros + digits.size());
    if (how.zero_fill)
        zeros = std::max(zeros, std::exchange(fill, 0));
    if (!how.left_justify)
        out.append(fill, ' ');
    out.append(sign).append(zeros, '0').append(digits);
    if (how.left_justify)
        out.append(fill, ' ');
}

void put_digits(std::string& out, const directive& how, std::string_view sign, qword value, unsigned base) {
    std::array<char, qword_bits> buffer;
    const std::string_view digits(buffer.begin(),
                                  std::to_chars(buffer.begin(), buffer.end(), value, static_cast<int>(base)).ptr);
    put_number(out, how, sign, std::max(how.precision.value_or(0), digits.size()) - digits.size(), digits);
}

void put_unsigned(std::string& out, const directive& how, qword value, unsigned base) {
    put_digits(out, how, "", how.wide ? value : low_dword(value), base);
}

void put_signed(std::string& out, const directive& how, qword value) {
    const sqword number = sign_extend(value, how.wide ? qword_bits : dword_bits);
    const auto bits = static_cast<qword>(number);
    put_digits(out, how, how.sign(number < 0), number < 0 ? 0 - bits : bits, decimal_base);
}

void put_upper_hex(std::string& out, const directive& how, qword value) {
    const std::size_t start = out.size();
    put_unsigned(out, how, value, hex_base);
    for (char& c : std::span(out).subspan(start))
        c = to_upper(c);
}

// The precision limits the whole field, its fill included, but never to less than the width.
void put_text(std::string& out, const directive& how, std::string_view text) {
    const std::size_t limit = std::max(how.precision.value_or(text.size()), how.width);
    const std::size_t fill = how.fill_for(text.size());
    if (!how.left_justify)
        out.append(fill, ' ');
    out.append(text.substr(0, limit - fill));
    if (how.left_justify)
        out.append(fill, ' ');
}

std::string whole_digits(double value) {
    std::array<char, std::numeric_limits<double>::max_exponent10 + 1> buffer{};
    return {buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, 0).ptr};
}

// Halves round up, unlike in the C library.
std::string fixed_point_digits(double magnitude, std::size_t decimals) {
    if (!std::isfinite(magnitude))
        return std::isnan(magnitude) ? "nan" : "inf";
    const long double scale = std::pow(static_cast<long double>(decimal_base), decimals);
    double whole = std::floor(magnitude);
    long double fraction = std::round((magnitude - whole) * scale);
    if (fraction >= scale) {
        whole += 1;
        fraction -= scale;
    }
    std::string digits = whole_digits(whole);
    if (decimals > 0)
        fmt_append(digits, ".%0*qu", decimals, static_cast<qword>(fraction));
    return digits;
}

void put_real(std::string& out, const directive& how, double value) {
    const std::size_t decimals = std::min(how.precision.value_or(default_decimals), max_decimals);
    put_number(out, how, how.sign(value < 0), 0, fixed_point_digits(std::fabs(value), decimals));
}

void put_integer(std::string& out, directive how, char conversion, qword value) {
    switch (conversion) {
    case 'd':
    case 'i': put_signed(out, how, value); break;
    case 'u': put_unsigned(out, how, value, decimal_base); break;
    case 'o': put_unsigned(out, how, value, octal_base); break;
    case 'x': put_unsigned(out, how, value, hex_base); break;
    case 'X': put_upper_hex(out, how, value); break;
    case 'b': put_unsigned(out, how, value, binary_base); break;
    case 'p': put_digits(out, how, "", value, hex_base); break;
    case 'c': out += static_cast<char>(value); break;
    default: break;
    }
}

class formatter {
public:
    formatter(std::string& out, std::string_view format, std::span<const format_arg> args)
        : out_(out), start_(out.size()), format_(format), args_(args) {}

    void run() {
        while (!format_.empty()) {
            const std::string_view literal = format_.substr(0, format_.find('%'));
            out_ += literal;
            format_.remove_prefix(literal.size());
            if (accept('%'))
                convert(scan_directive());
        }
    }

private:
    bool accept(char wanted) {
        const bool found = format_.starts_with(wanted);
        format_.remove_prefix(found ? 1 : 0);
        return found;
    }

    const format_arg& next_arg() {
        static const format_arg missing;
        return next_ < args_.size() ? args_[next_++] : missing;
    }

    void scan_flags(directive& how) {
        for (;;) {
            if (accept('-'))
                how.left_justify = true;
            else if (accept('+'))
                how.always_sign = true;
            else if (accept(' '))
                how.blank_sign = true;
            else if (accept('0'))
                how.zero_fill = true;
            else if (!accept('#'))
                return;
        }
    }

    std::optional<std::size_t> scan_size() {
        if (accept('*')) {
            const auto size = static_cast<sqword>(next_arg().integer);
            return size < 0 ? std::nullopt : std::optional(std::min<std::size_t>(size, max_field_size));
        }
        std::optional<std::size_t> size;
        for (; !format_.empty() && is_digit(format_.front()); format_.remove_prefix(1))
            size = std::min(size.value_or(0) * decimal_base + (format_.front() - '0'), max_field_size);
        return size;
    }

    directive scan_directive() {
        directive how;
        scan_flags(how);
        how.width = scan_size().value_or(0);
        if (accept('.'))
            how.precision = scan_size();
        if (accept('l'))
            accept('l');
        else if (!accept('h') && !accept('L'))
            how.wide = accept('q');
        return how;
    }

    void convert(const directive& how) {
        constexpr std::string_view conversions_with_argument = "diuoxXbpcsfeEgGny";
        if (format_.empty())
            return;
        const char conversion = format_.front();
        format_.remove_prefix(1);
        if (conversion == '%')
            out_ += '%';
        else if (conversions_with_argument.find(conversion) != std::string_view::npos)
            put_argument(how, conversion, next_arg());
    }

    void put_argument(const directive& how, char conversion, const format_arg& arg) {
        using kind = format_arg::kind;
        if (arg.type == kind::integer)
            put_integer(out_, how, conversion, arg.integer);
        else if (arg.type == kind::text && conversion == 's')
            put_text(out_, how, arg.text);
        else if (arg.type == kind::real && conversion == 'f')
            put_real(out_, how, arg.real);
        else if (arg.type == kind::object && conversion == 'y')
            out_ += arg.object ? arg.describe(arg.object) : std::string(format_arg::null_text);
        else if (arg.type == kind::counter && conversion == 'n')
            *arg.counter = static_cast<int>(out_.size() - start_);
    }

    std::string& out_;
    std::size_t start_;
    std::string_view format_;
    std::span<const format_arg> args_;
    std::size_t next_ = 0;
};

} // namespace

void fmt_engine(std::string& out, const char* format, std::span<const format_arg> args) {
    formatter(out, format, args).run();
}

} // namespace zq
