#pragma once
// A lexer driven by a table of rules: the first rule that applies in the current state and matches gives the token.

#include "core/bytes.h"
#include "viewers/text/syntax/syntax_lexer.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zq {

class byte_set {
public:
    constexpr byte_set() = default;
    constexpr explicit byte_set(std::string_view members) {
        for (const char each : members)
            members_[static_cast<unsigned char>(each)] = true;
    }

    constexpr bool contains(char byte) const { return members_[static_cast<unsigned char>(byte)]; }
    // Where the run of members that starts at `from` ends.
    constexpr std::size_t skip(std::string_view text, std::size_t from = 0) const {
        while (from < text.size() && contains(text[from]))
            ++from;
        return from;
    }

    constexpr byte_set operator|(byte_set other) const {
        for (std::size_t i = 0; i < byte_value_count; ++i)
            other.members_[i] = other.members_[i] || members_[i];
        return other;
    }
    constexpr byte_set operator~() const {
        byte_set others;
        for (std::size_t i = 0; i < byte_value_count; ++i)
            others.members_[i] = !members_[i];
        return others;
    }

private:
    std::array<bool, byte_value_count> members_{};
};

namespace chars {
inline constexpr byte_set any = ~byte_set();
inline constexpr byte_set blank(" \t");
inline constexpr byte_set digit("0123456789");
inline constexpr byte_set letter("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
inline constexpr byte_set word = letter | digit | byte_set("_");
} // namespace chars

// What a rule matches. Made by the functions below.
struct lang_pattern {
    // The length of the match, 0 for none. The text starts with one of the pattern's first bytes.
    using matcher = std::size_t (*)(std::string_view text);

    byte_set first;
    std::string_view literal;
    matcher match = nullptr;
    bool is_line_end = false;
    bool needs_line_start = false;
};

namespace pattern {
constexpr lang_pattern one_of(const byte_set& set) {
    return {.first = set};
}
constexpr lang_pattern literal(std::string_view text) {
    return {.first = byte_set(text.substr(0, 1)), .literal = text};
}
constexpr lang_pattern starting_with(const byte_set& first, lang_pattern::matcher match) {
    return {.first = first, .match = match};
}
constexpr lang_pattern at_line_start(lang_pattern pattern) {
    pattern.needs_line_start = true;
    return pattern;
}
inline constexpr lang_pattern line_end{.is_line_end = true};
} // namespace pattern

constexpr lexer_state same_state = 0;

struct lang_rule {
    lexer_state state;
    lang_pattern pattern;
    lexer_state new_state;
    token_kind token;
};

class zq_lang_syntax_lexer : public zq_syntax_lexer {
public:
    // A byte that no rule matches, and its colour.
    static constexpr token_kind unmatched_token = 1;
    static constexpr color_pair unmatched_color = make_color_pair(color::black, color::red);

    // At most 32 rules, which are borrowed.
    void init(std::span<const lang_rule> rules);

    // Single bytes that one rule matches one after the other, leaving the state alone, come as one token.
    lexer_token next_token(std::string_view text, text_pos pos, bool at_line_start, lexer_state& state) const override;

private:
    // Bit i stands for rule i.
    using rule_set = std::uint32_t;

    // Derived from the rules, so that only those are tried that can start with the byte at hand.
    struct state_index {
        std::array<rule_set, byte_value_count> starting_with{};
        rule_set at_line_end = 0;

        rule_set candidates(char first) const { return starting_with[static_cast<unsigned char>(first)]; }
    };

    std::size_t match_length(int rule_number, std::string_view text) const;

    std::span<const lang_rule> rules_;
    std::vector<state_index> states_;
};

} // namespace zq
