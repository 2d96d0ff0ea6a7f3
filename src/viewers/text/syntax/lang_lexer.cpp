/*
 * Runs the rule tables of the concrete lexers. init turns a table into one index per state, which
 * maps a first byte to the set of rules that can start with it. next_token takes that set and
 * tries its rules from the lowest number up, with match_length measuring each, so a rule's place
 * in the table is its priority.
 */
#include "viewers/text/syntax/lang_lexer.h"

#include "core/fatal.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace zq {

void zq_lang_syntax_lexer::init(std::span<const lang_rule> rules) {
    check_invariant(rules.size() <= std::numeric_limits<rule_set>::digits, "the rules fit a rule_set");
    rules_ = rules;
    // States index this vector directly, so the highest state 4 needs 5 entries. The table must
    // not be empty, as there would be no maximum.
    states_.resize(std::ranges::max(rules, {}, &lang_rule::state).state + 1);

    rule_set bit = 1;
    for (const lang_rule& rule : rules) {
        state_index& index = states_[rule.state];
        if (rule.pattern.is_line_end)
            index.at_line_end |= bit;
        for (std::size_t byte = 0; byte < byte_value_count; ++byte)
            if (rule.pattern.first.contains(static_cast<char>(byte)))
                index.starting_with[byte] |= bit;
        bit <<= 1;
    }
}

inline std::size_t zq_lang_syntax_lexer::match_length(int rule_number, std::string_view text) const {
    const lang_rule& rule = rules_[rule_number];
    if (rule.pattern.match)
        return rule.pattern.match(text);
    if (!rule.pattern.literal.empty())
        return text.starts_with(rule.pattern.literal) ? rule.pattern.literal.size() : 0;

    std::size_t length = 1;
    if (rule.new_state == same_state) {
        const state_index& index = states_[rule.state];
        // The run ends where an earlier rule could start, even if that rule then fails to match;
        // the next call decides. A byte without candidates gives 32, which is no rule's number.
        while (length < text.size() && std::countr_zero(index.candidates(text[length])) == rule_number)
            ++length;
    }
    return length;
}

lexer_token zq_lang_syntax_lexer::next_token(std::string_view text, text_pos, bool at_line_start,
                                             lexer_state& state) const {
    const state_index& index = states_[state];
    if (text.empty()) {
        if (index.at_line_end)
            state = rules_[std::countr_zero(index.at_line_end)].new_state;
        return {};
    }
    // The subtraction clears the lowest bit: from 0b110, rule 1 is tried first and 0b100 is left
    // for rule 2.
    for (rule_set untried = index.candidates(text.front()); untried; untried &= untried - 1) {
        const int rule_number = std::countr_zero(untried);
        const lang_rule& rule = rules_[rule_number];
        if (rule.pattern.needs_line_start && !at_line_start)
            continue;
        if (const std::size_t length = match_length(rule_number, text)) {
            if (rule.new_state != same_state)
                state = rule.new_state;
            return {rule.token, length};
        }
    }
    // One byte is consumed even so, or the caller would never get past it.
    return {unmatched_token, 1};
}

} // namespace zq
