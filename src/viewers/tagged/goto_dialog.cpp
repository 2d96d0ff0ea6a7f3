/*
 * Asks for an address expression and moves the viewer there. The dialog is made once and run in a
 * loop: the functions button shows help, the ok button evaluates the text and tries to go. The
 * loop ends on a cancel or a successful move.
 */
#include "viewers/tagged/goto_dialog.h"

#include "eval/expression.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "viewers/evaluate_dialog.h"
#include "viewers/format_viewer.h"

namespace zq {
namespace {

constexpr view_size dialog_size{60, 8};
constexpr bounds address_area{10, 1, 47, 1};
constexpr int max_address_text = 1023;
// The value must not be 0, which ends the loop in run_goto_dialog, nor that of another button.
constexpr button_spec functions_button{"~Functions", 100};

// False when the user has been told why not.
bool go_to_text(zq_format_viewer& viewer, std::string_view text) {
    try {
        const std::optional<viewer_pos> pos = viewer.number_to_pos(evaluate_expression(text, viewer).to_int());
        // A number without a position and a position that the viewer refuses get the same message.
        if (pos && viewer.goto_pos(*pos, save_vstate::yes))
            return true;
        information_box("invalid address: '%s'", text);
    } catch (const eval_error& error) {
        information_box("error: %s\nin '%s'", fmt_string("%s at pos %d", error.message(), error.position()), text);
    }
    return false;
}

} // namespace

void run_goto_dialog(zq_format_viewer& viewer) {
    const owned<zq_dialog> dialog = make_dialog(dialog_size, "goto");
    zq_strinputfield& address =
        add_field(*dialog, address_area, "~Address", max_address_text, history_id::goto_offset, label_place::left);
    add_buttons(*dialog, {ok_button, cancel_button, functions_button});

    while (const int button = dialog->run_dialog()) {
        if (button == functions_button.value)
            show_eval_functions(viewer);
        else if (add_history_entry(history_id::goto_offset, address.text()) && go_to_text(viewer, address.text()))
            return;
        // Reached after the help and after a failure; the address is selected again for the next
        // round.
        dialog->select(address);
    }
}

} // namespace zq
