#pragma once
// Formatted output in the manner of printf, but type-safe: an argument that is missing or of the wrong kind prints
// nothing.
//
//   d i u o x X b   integers and enumerations ("b" is binary). They print 32 bits, or 64 with the length "q": "%016qx".
//   s               std::string, std::string_view or a C string
//   y               anything with a to_text(), or a pointer to it
//   c f p n %       as usual; e, E, g and G skip their argument

#include <array>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace zq {

template <class T>
concept describable = requires(const T& value) {
    { value.to_text() } -> std::convertible_to<std::string>;
};

// One argument of a format. It borrows texts and objects.
struct format_arg {
    static constexpr std::string_view null_text = "(null)";

    enum class kind : std::uint8_t { none, integer, real, text, object, counter };

    kind type = kind::none;
    std::uint64_t integer = 0;
    double real = 0;
    std::string_view text;
    const void* object = nullptr;
    std::string (*describe)(const void* object) = nullptr;
    int* counter = nullptr;

    format_arg() = default;
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> format_arg(T value)
        : type(kind::integer), integer(static_cast<std::uint64_t>(value)) {}
    format_arg(double value) : type(kind::real), real(value) {}
    format_arg(std::string_view value) : type(kind::text), text(value) {}
    format_arg(const std::string& value) : type(kind::text), text(value) {}
    format_arg(const char* value) : type(kind::text), text(value ? value : null_text) {}
    format_arg(const void* value) : type(kind::integer), integer(reinterpret_cast<std::uintptr_t>(value)) {}
    format_arg(int* value) : type(kind::counter), counter(value) {}
    template <describable T> format_arg(const T& value) : format_arg(&value) {}
    template <describable T>
    format_arg(const T* value)
        : type(kind::object), object(value),
          describe([](const void* self) -> std::string { return static_cast<const T*>(self)->to_text(); }) {}
};

// Appends the formatted text to `out`. The functions below are its convenient forms.
void fmt_engine(std::string& out, const char* format, std::span<const format_arg> args);

template <class... Args> void fmt_append(std::string& out, const char* format, const Args&... args) {
    fmt_engine(out, format, std::array<format_arg, sizeof...(Args)>{format_arg(args)...});
}

template <class... Args> std::string fmt_string(const char* format, const Args&... args) {
    std::string text;
    fmt_append(text, format, args...);
    return text;
}

// At most `max_length` characters of the text.
template <class... Args> std::string fmt_cut(std::size_t max_length, const char* format, const Args&... args) {
    return fmt_string(format, args...).substr(0, max_length);
}

// Stores what fits and a NUL; answers the number of characters stored.
template <class... Args> std::size_t fmt_snprintf(std::span<char> buffer, const char* format, const Args&... args) {
    if (buffer.empty())
        return 0;
    const std::size_t length = fmt_string(format, args...).copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return length;
}

template <class... Args> void fmt_fprintf(std::FILE* stream, const char* format, const Args&... args) {
    const std::string text = fmt_string(format, args...);
    std::fwrite(text.data(), 1, text.size(), stream);
}

template <class... Args> void fmt_printf(const char* format, const Args&... args) {
    fmt_fprintf(stdout, format, args...);
}

} // namespace zq
