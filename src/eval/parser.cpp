// An operator-precedence parser. What is still open waits on a stack of its own, so that nesting costs no recursion.

#include "eval/parser.h"

#include "eval/functions.h"
#include "eval/scanner.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t max_nesting = 10'000;

enum class associativity { left, none };

struct precedence_level {
    associativity grouping;
    std::array<eval_token, 3> operators;
};

// From the loosest to the tightest. '?' ':' is looser than all of them; unary minus lies between the last two.
constexpr precedence_level levels[] = {
    {associativity::left, {eval_token::concat}},
    {associativity::left, {eval_token::logical_and}},
    {associativity::left, {eval_token::logical_xor}},
    {associativity::left, {eval_token::logical_or}},
    {associativity::left, {eval_token::bit_or}},
    {associativity::left, {eval_token::bit_xor}},
    {associativity::left, {eval_token::bit_and}},
    {associativity::none, {eval_token::equal}},
    {associativity::none, {eval_token::not_equal}},
    {associativity::none, {eval_token::text_equal}},
    {associativity::none, {eval_token::text_not_equal}},
    {associativity::none, {eval_token::less}},
    {associativity::none, {eval_token::less_equal}},
    {associativity::none, {eval_token::greater}},
    {associativity::none, {eval_token::greater_equal}},
    {associativity::none, {eval_token::text_less}},
    {associativity::none, {eval_token::text_less_equal}},
    {associativity::none, {eval_token::text_greater}},
    {associativity::none, {eval_token::text_greater_equal}},
    {associativity::none, {eval_token::shift_left}},
    {associativity::none, {eval_token::shift_right}},
    {associativity::left, {eval_token::plus, eval_token::minus}},
    {associativity::left, {eval_token::times, eval_token::divide, eval_token::modulo}},
    {associativity::left, {eval_token::power}},
};

// Precedences are indexes into `levels`. Unary minus can share that of '*', as it is complete before any '*' applies.
constexpr int bracket_precedence = -2;
constexpr int select_precedence = -1;
constexpr int negate_precedence = static_cast<int>(std::size(levels)) - 2;

std::optional<int> binary_precedence(eval_token token) {
    const auto* level = std::ranges::find_if(
        levels, [token](const precedence_level& row) { return std::ranges::count(row.operators, token) != 0; });
    if (token == eval_token::end || level == std::end(levels))
        return std::nullopt;
    return static_cast<int>(level - levels);
}

// Something that was begun and waits for its last operand or its closing token.
struct pending {
    enum class role { operation, parenthesis, call, first_branch };

    role what;
    int precedence = bracket_precedence;
    eval_instruction::operation operation = eval_instruction::select{};
    std::string_view function;
    std::size_t argument_count = 0;
};

class parser {
public:
    parser(std::string_view text, eval_function_table functions) : scanner_(text), functions_(functions) {}

    eval_program parse() && {
        try {
            do {
                parse_operand();
            } while (parse_continuation());
        } catch (eval_error& fault) {
            fault.locate(scanner_.token_position());
            program_.fault = std::move(fault);
        }
        return std::move(program_);
    }

private:
    [[noreturn]] static void refuse() { throw eval_error("parse error"); }

    // Errors are reported at the last token scanned, so the scanner never runs further ahead than it has to.
    eval_token peek() {
        if (!std::exchange(has_lookahead_, true))
            lookahead_ = scanner_.next();
        return lookahead_.kind;
    }

    eval_lexeme take() {
        peek();
        has_lookahead_ = false;
        return std::move(lookahead_);
    }

    bool accept(eval_token kind) {
        if (peek() != kind)
            return false;
        has_lookahead_ = false;
        return true;
    }

    void emit(eval_instruction::operation what) {
        program_.instructions.push_back({std::move(what), scanner_.token_position()});
    }

    void emit_call(std::string_view name, std::size_t argument_count) {
        emit(eval_instruction::call{&eval_find_function(name, argument_count, functions_), argument_count});
    }

    void begin(pending item) {
        if (pending_.size() == max_nesting)
            throw eval_error("parser stack overflow");
        pending_.push_back(std::move(item));
    }

    // Completes the waiting operations that bind tighter than `precedence`.
    void reduce_above(int precedence) {
        for (; !pending_.empty() && pending_.back().precedence > precedence; pending_.pop_back())
            emit(pending_.back().operation);
    }

    bool is_inside(pending::role what) const { return !pending_.empty() && pending_.back().what == what; }

    // Reads up to and including the first complete value.
    void parse_operand() {
        for (;;) {
            eval_lexeme lexeme = take();
            switch (lexeme.kind) {
            case eval_token::literal: emit(eval_instruction::literal{std::move(*lexeme.value)}); return;
            case eval_token::minus:
                begin({pending::role::operation, negate_precedence, eval_instruction::negate{}});
                break;
            case eval_token::open: begin({pending::role::parenthesis}); break;
            case eval_token::identifier:
                if (parse_name(lexeme.text))
                    return;
                break;
            default: refuse();
            }
        }
    }

    // False when the name begins a call whose arguments are yet to come.
    bool parse_name(std::string_view name) {
        if (!accept(eval_token::open)) {
            emit(eval_instruction::symbol{std::string(name)});
        } else if (accept(eval_token::close)) {
            emit_call(name, 0);
        } else {
            begin({.what = pending::role::call, .function = name, .argument_count = 1});
            return false;
        }
        return true;
    }

    // Reads what follows a value. True when another operand must come, false at the end of the text.
    bool parse_continuation() {
        eval_token token = take().kind;
        for (; token == eval_token::close; token = take().kind)
            close_bracket();

        if (const auto precedence = binary_precedence(token)) {
            begin_binary(token, *precedence);
            return true;
        }
        if (token == eval_token::question) {
            reduce_above(select_precedence);
            begin({pending::role::first_branch});
            return true;
        }

        reduce_above(bracket_precedence);
        if (token == eval_token::colon && is_inside(pending::role::first_branch))
            pending_.back() = {pending::role::operation, select_precedence, eval_instruction::select{}};
        else if (token == eval_token::comma && is_inside(pending::role::call))
            ++pending_.back().argument_count;
        else if (token != eval_token::end || !pending_.empty())
            refuse();
        return token != eval_token::end;
    }

    void begin_binary(eval_token op, int precedence) {
        reduce_above(precedence);
        const bool follows_its_like = !pending_.empty() && pending_.back().precedence == precedence;
        if (follows_its_like && levels[precedence].grouping == associativity::none)
            refuse();
        reduce_above(precedence - 1);
        begin({pending::role::operation, precedence, eval_instruction::binary{op}});
    }

    void close_bracket() {
        reduce_above(bracket_precedence);
        if (is_inside(pending::role::call))
            emit_call(pending_.back().function, pending_.back().argument_count);
        else if (!is_inside(pending::role::parenthesis))
            refuse();
        pending_.pop_back();
    }

    eval_scanner scanner_;
    eval_function_table functions_;
    eval_lexeme lookahead_{};
    bool has_lookahead_ = false;
    std::vector<pending> pending_;
    eval_program program_;
};

} // namespace

eval_program eval_parse(std::string_view text, eval_function_table functions) {
    return parser(text, functions).parse();
}

} // namespace zq
