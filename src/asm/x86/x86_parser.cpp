#include "asm/x86/x86_parser.h"

#include "asm/x86/x86_operand_text.h"
#include "core/numbers.h"
#include "core/strings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace zq {
namespace {

constexpr std::uint32_t max_word = std::numeric_limits<std::uint16_t>::max();

constexpr bool is_blank(char character) {
    return static_cast<unsigned char>(character) <= ' ';
}

std::string_view trimmed(std::string_view text) {
    skip_blanks(text);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool take_text(std::string_view& cursor, std::string_view expected) {
    if (!cursor.starts_with(expected))
        return false;
    cursor.remove_prefix(expected.size());
    return true;
}

// The characters after any blanks, up to the next blank or one of `delimiters`. A delimiter is a token of its own.
std::string_view take_token(std::string_view& cursor, std::string_view delimiters = {}) {
    const auto is_delimiter = [&](char character) { return delimiters.find(character) != std::string_view::npos; };
    skip_blanks(cursor);
    const auto end = std::ranges::find_if(cursor, [&](char c) { return is_blank(c) || is_delimiter(c); });
    const std::string_view token = cursor.substr(0, std::max<std::size_t>(end - cursor.begin(), 1));
    cursor.remove_prefix(token.size());
    return token;
}

// 31, 037, 0x1f or 1fh, with an optional sign. Nothing if the text holds more, or the number more than 32 bits.
std::optional<std::uint32_t> parse_number(std::string_view text) {
    const bool negative = take_text(text, "-");
    if (!negative)
        take_text(text, "+");
    if (text.empty() || !is_digit(text.front()))
        return std::nullopt;

    unsigned base = text.front() == '0' ? octal_base : decimal_base;
    if (take_text(text, "0x") || take_text(text, "0X")) {
        base = hex_base;
    } else if (text.back() == 'h' && std::ranges::none_of(text, is_upper)) {
        base = hex_base;
        text.remove_suffix(1);
    }
    std::uint32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, static_cast<int>(base));
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return negative ? -value : value;
}

x86_operand register_operand(x86_operand_type type, std::uint8_t size, int number) {
    return {.type = type, .size = size, .reg = static_cast<std::uint8_t>(number)};
}

std::optional<x86_operand> parse_general_register(std::string_view text) {
    for (const std::uint8_t size : {x86_byte, x86_word, x86_dword}) {
        for (int number = 0; number < x86_register_count; ++number) {
            if (text == x86_register_name(number, size))
                return register_operand(X86_OPTYPE_REGISTER, size, number);
        }
    }
    return std::nullopt;
}

std::optional<x86_operand> parse_segment_register(std::string_view text) {
    for (int number = 0; number < x86_segment_count; ++number) {
        if (text == x86_segment_name(static_cast<x86_segment>(number)))
            return register_operand(X86_OPTYPE_SEGMENT, x86_word, number);
    }
    return std::nullopt;
}

// st, st(1), cr0, dr7, tr6
std::optional<x86_operand> parse_special_register(std::string_view text) {
    if (text == "st")
        return register_operand(X86_OPTYPE_FPU_STACK, x86_tbyte, 0);
    for (int number = 0; number < x86_register_count; ++number) {
        const std::string digit = std::to_string(number);
        if (text.starts_with("st(" + digit + ")"))
            return register_operand(X86_OPTYPE_FPU_STACK, x86_tbyte, number);
        if (text == "cr" + digit)
            return register_operand(X86_OPTYPE_CONTROL, x86_dword, number);
        if (text == "dr" + digit)
            return register_operand(X86_OPTYPE_DEBUG, x86_dword, number);
        if (text == "tr" + digit)
            return register_operand(X86_OPTYPE_TEST, x86_dword, number);
    }
    return std::nullopt;
}

std::optional<x86_operand> parse_far_pointer(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto segment = parse_number(text.substr(0, colon));
    const auto offset = parse_number(trimmed(text.substr(colon + 1)));
    if (!segment || !offset || *segment > max_word)
        return std::nullopt;
    return x86_operand{.type = X86_OPTYPE_FAR_POINTER,
                       .size = *offset <= max_word ? x86_dword : x86_pword,
                       .far_segment = static_cast<std::uint16_t>(*segment),
                       .value = *offset};
}

std::optional<x86_operand> immediate_operand(std::optional<std::uint32_t> value) {
    if (!value)
        return std::nullopt;
    return x86_operand{.type = X86_OPTYPE_IMMEDIATE, .value = *value};
}

std::optional<std::uint32_t> resolve(const symbol_resolver& resolver, std::string_view name) {
    return resolver ? resolver(name) : std::nullopt;
}

// dword ptr es:[eax + ecx*4 - name + 8]
class memory_parser {
public:
    memory_parser(x86_asm_instruction& instruction, std::string_view text, const symbol_resolver& resolver)
        : instruction_(instruction), rest_(text), resolver_(resolver) {}

    std::optional<x86_operand> parse() {
        if (read_size_keyword() && read_segment() && read_terms() && check_displacement() && !address_goes_on())
            return operand_;
        return std::nullopt;
    }

private:
    std::string_view next_token() { return take_token(rest_, "*+-[]()"); }

    bool take_token_if(std::string_view expected) {
        const std::string_view before = rest_;
        if (next_token() == expected)
            return true;
        rest_ = before;
        return false;
    }

    bool read_size_keyword() {
        for (const x86_size_keyword& keyword : x86_size_keywords) {
            if (take_token_if(keyword.name)) {
                operand_.size = keyword.size;
                memory_.is_float = keyword.is_float;
                return take_token_if("ptr");
            }
        }
        return true;
    }

    // Also takes the opening bracket.
    bool read_segment() {
        std::string_view token = next_token();
        if (!token.ends_with(':'))
            return token == "[";
        token.remove_suffix(1);
        const auto segment = parse_segment_register(token);
        if (segment)
            instruction_.segment = static_cast<x86_segment>(segment->reg);
        return segment && take_token_if("[");
    }

    bool read_terms() {
        bool negative = false;
        bool ends_in_term = false;
        for (std::string_view token = next_token(); token != "]"; token = next_token()) {
            ends_in_term = token != "+" && token != "-";
            if (!ends_in_term)
                negative = token == "-";
            else if (token.empty() || !add_term(token, negative))
                return false;
        }
        return ends_in_term;
    }

    bool add_term(std::string_view token, bool negative) {
        if (const auto named = parse_general_register(token); named && named->size != x86_byte) {
            const auto number = static_cast<x86_register>(named->reg);
            return !negative && fix_address_size(named->size == x86_word ? x86_size::bits16 : x86_size::bits32) &&
                   add_register(number) && (!take_token_if("*") || multiply(number, parse_number(next_token())));
        }
        auto value = resolve(resolver_, token);
        if (!value)
            value = parse_number(token);
        if (value)
            memory_.displacement = static_cast<std::int32_t>(memory_.displacement + (negative ? -*value : *value));
        return value.has_value();
    }

    bool add_register(x86_register number) {
        if (number == memory_.index) {
            grow_scale(1);
        } else if (memory_.base == x86_no_register) {
            memory_.base = number;
        } else if (memory_.index == x86_no_register) {
            memory_.index = number;
            memory_.scale = 1;
        } else if (number == memory_.base && memory_.scale == 1) {
            std::swap(memory_.base, memory_.index);
            grow_scale(1);
        } else {
            return false;
        }
        return true;
    }

    // The register has just been added once.
    bool multiply(x86_register number, std::optional<std::uint32_t> factor) {
        if (!factor || *factor == 0)
            return false;
        if (*factor == 1)
            return true;
        if (memory_.index == x86_no_register) {
            memory_.index = std::exchange(memory_.base, x86_no_register);
            memory_.scale = 1;
        }
        grow_scale(*factor - 1);
        return number == memory_.index;
    }

    // Saturates, so that a huge scale never wraps around to one that can be encoded.
    void grow_scale(std::uint64_t count) {
        memory_.scale = static_cast<std::uint8_t>(
            std::min<std::uint64_t>(memory_.scale + count, std::numeric_limits<std::uint8_t>::max()));
    }

    bool fix_address_size(x86_size size) {
        return std::exchange(instruction_.address_size, size).value_or(size) == size;
    }

    bool check_displacement() {
        const bool fits_16_bits = memory_.has_registers() ? std::in_range<std::int16_t>(memory_.displacement)
                                                          : std::in_range<std::uint16_t>(memory_.displacement);
        return fits_16_bits || fix_address_size(x86_size::bits32);
    }

    // Text after the bracket is ignored, but not if that would drop a part of the address, as in [bx][si] or [eax]+4.
    bool address_goes_on() {
        skip_blanks(rest_);
        return rest_.find_first_of("+-*[0123456789") == 0;
    }

    x86_asm_instruction& instruction_;
    std::string_view rest_;
    const symbol_resolver& resolver_;
    x86_operand operand_{.type = X86_OPTYPE_MEMORY};
    x86_memory& memory_ = operand_.memory;
};

std::optional<x86_operand> parse_operand(x86_asm_instruction& instruction, std::string_view text,
                                         const symbol_resolver& resolver) {
    if (const auto symbol = immediate_operand(resolve(resolver, text)))
        return symbol;
    if (const auto number = immediate_operand(parse_number(text)))
        return number;
    for (const auto parse :
         {parse_general_register, parse_far_pointer, parse_segment_register, parse_special_register}) {
        if (const auto operand = parse(text))
            return operand;
    }
    return memory_parser(instruction, text, resolver).parse();
}

// A prefix word may be shortened.
bool read_prefix_word(x86_asm_instruction& instruction, std::string_view word) {
    const auto shortens = [word](std::string_view prefix) { return prefix.starts_with(word); };
    if (shortens("repe") || shortens("repz"))
        instruction.rep = x86_repeat::repz;
    else if (shortens("repne") || shortens("repnz"))
        instruction.rep = x86_repeat::repnz;
    else if (shortens("lock"))
        instruction.lock = true;
    else
        return false;
    return true;
}

} // namespace

std::optional<std::string_view> x86_parse(x86_asm_instruction& instruction, std::string_view text,
                                          const symbol_resolver& resolver) {
    const std::string_view first_word = take_token(text);
    instruction.mnemonic = read_prefix_word(instruction, first_word) ? take_token(text) : first_word;

    for (x86_operand& operand : instruction.op) {
        const std::size_t comma = text.find(',');
        const std::string_view operand_text = trimmed(text.substr(0, comma));
        if (operand_text.empty())
            break;
        const auto parsed = parse_operand(instruction, operand_text, resolver);
        if (!parsed)
            return operand_text;
        operand = *parsed;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return std::nullopt;
}

} // namespace zq
