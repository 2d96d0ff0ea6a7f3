#include "viewers/evaluate_dialog.h"

#include "eval/expression.h"
#include "eval/value_report.h"
#include "ui/widgets/form.h"

namespace zq {
namespace {

constexpr view_size dialog_size{50, 16};
constexpr bounds input_area{1, 1, 46, 1};
constexpr bounds answer_area{1, 3, 46, 11};
constexpr int max_expression = 255;
constexpr std::string_view hint = "type integer, float or string expression to evaluate";

std::string answer_to(zq_inputfield& input) {
    if (input.text().empty())
        return std::string(hint);
    add_history_entry(history_id::expression, input.text());
    try {
        return eval_value_report(evaluate_expression(input.text()));
    } catch (const eval_error& error) {
        input.set_cursor(error.position());
        return fmt_string("error at pos %d: %s", error.position() + 1, error.message());
    }
}

} // namespace

void evaluate_dialog() {
    const auto dialog =
        make_dialog(dialog_size, "evaluate", frame_style::title | frame_style::resizable | frame_style::movable);
    auto& input = dialog->add<zq_strinputfield>(input_area, max_expression, history_id::expression);
    input.set_resize_rule({.horizontal = on_resize::stretch});
    auto& answer = dialog->add<zq_statictext>(answer_area, hint);
    answer.set_resize_rule(stretch_with_owner);
    while (dialog->run_dialog())
        answer.set_text(answer_to(input));
}

} // namespace zq
