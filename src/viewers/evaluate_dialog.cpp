/*
 * Runs two dialogs around the expression evaluator: a calculator that stays open and replaces its
 * answer after each entry, and a list of the functions that a context offers. The list is shown in
 * a text viewer, with a small lexer to set declarations apart from their descriptions.
 */
#include "viewers/evaluate_dialog.h"

#include "eval/expression.h"
#include "eval/functions.h"
#include "eval/value_report.h"
#include "ui/widgets/form.h"
#include "viewers/text/syntax/syntax_lexer.h"
#include "viewers/text/text_viewer.h"

namespace zq {
namespace {

constexpr view_size dialog_size{50, 16};
constexpr view_size functions_window_size{70, 19};
constexpr bounds input_area{1, 1, 46, 1};
constexpr bounds answer_area{1, 3, 46, 11};
constexpr int max_expression = 255;
constexpr std::string_view hint = "type integer, float or string expression to evaluate";

std::string answer_to(zq_inputfield& input) {
    if (input.text().empty())
        return std::string(hint);
    // Stored before the evaluation, so an expression that fails can be recalled and corrected too.
    add_history_entry(history_id::expression, input.text());
    try {
        return eval_value_report(evaluate_expression(input.text()));
    } catch (const eval_error& error) {
        // The position counts from 0 for the cursor and is shown counting from 1: an error at the
        // first character reads "pos 1".
        input.set_cursor(error.position());
        return fmt_string("error at pos %d: %s", error.position() + 1, error.message());
    }
}

// Every line is one token: a declaration when it begins a paragraph, else part of the description.
class zq_help_lexer : public zq_syntax_lexer {
public:
    std::string_view name() const override { return "bla"; }
    lexer_state initial_state() const override { return declaration; }

    lexer_token next_token(std::string_view text, text_pos, bool at_line_start, lexer_state& state) const override {
        // The first token takes the whole line, so there is nothing left for a later call on the
        // same line.
        if (!at_line_start)
            return {};
        // Yields the kind for this line and stores the one for the next: an empty line makes the
        // next a declaration, any other makes it a description. The lines "f(x)", "text", "" and
        // "g(x)" become declaration, description, no token and declaration.
        const token_kind kind = std::exchange(state, text.empty() ? declaration : description);
        return {text.empty() ? no_token : kind, text.size()};
    }

    color_pair token_color(token_kind kind) const override {
        return make_color_pair(kind == declaration ? color::white : color::black, color::transparent);
    }
    color_pair marker_color() const override { return make_color_pair(color::blue, color::transparent); }

private:
    static constexpr token_kind declaration = 1;
    static constexpr token_kind description = 2;
};

} // namespace

void evaluate_dialog() {
    const auto dialog =
        make_dialog(dialog_size, "evaluate", frame_style::title | frame_style::resizable | frame_style::movable);
    auto& input = dialog->add<zq_strinputfield>(input_area, max_expression, history_id::expression);
    input.set_resize_rule({.horizontal = on_resize::stretch});
    auto& answer = dialog->add<zq_statictext>(answer_area, hint);
    answer.set_resize_rule(stretch_with_owner);
    // Each accepted entry is answered in the same dialog, until run_dialog returns a false value.
    while (dialog->run_dialog())
        answer.set_text(answer_to(input));
}

void show_eval_functions(const eval_context& context) {
    // The viewer gets a plain pointer to the lexer. Declared before the dialog, the lexer is
    // destroyed after it.
    const auto lexer = make<zq_help_lexer>();
    const auto dialog = make_dialog(functions_window_size, "eval() - functions");
    const std::string text = eval_help_text("", context.function_handler());
    dialog->add<zq_text_viewer>(dialog->client_area(), make_memory_text(text)).set_lexer(lexer.get());
    dialog->add_vertical_scrollbar();
    dialog->set_palette_name("cyan");
    dialog->run_dialog();
}

} // namespace zq
