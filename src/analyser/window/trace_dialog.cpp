/*
 * Computes a symbolic register trace and lists its rows in a dialog with three columns.
 * `srt_trace` leaves early for code that cannot be traced, and turns a message exception into an
 * error box.
 */
#include "analyser/window/trace_dialog.h"

#include "analyser/srt/trace.h"
#include "core/exception.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/text_list_box.h"

namespace zq {
namespace {

constexpr int margin = 1;
constexpr int title_rows = 1;

constexpr int three_quarters(int length) {
    // Rounds down: 80 columns give 60 and 25 rows give 18.
    return length * 3 / 4;
}

void run_trace_dialog(const std::vector<trace_row>& rows) {
    const owned<zq_dialog> dialog = make_dialog(
        {three_quarters(application->width()), three_quarters(application->height())}, "symbolic register trace (x86)");
    const bounds inside = dialog->client_area();
    const int width = inside.w - 2 * margin;
    const std::vector<std::string> columns{"insn", "register", "new value"};
    auto& titles = dialog->add<zq_listbox_title>(bounds{margin, 0, width, title_rows}, columns);
    // The list has the left edge and width of the titles and starts right below them, giving up
    // that one row of height.
    auto& list = dialog->add<zq_text_listbox>(bounds{margin, title_rows, width, inside.h - title_rows},
                                              static_cast<int>(columns.size()));
    list.set_resize_rule(stretch_with_owner);
    // The count so far is passed with the row, so the rows are numbered 0, 1, 2 in trace order.
    for (const trace_row& row : rows)
        list.add_entry(list.entry_count(), {row.instruction, row.place, row.value});
    list.update();
    list.attach_title(titles);
    dialog->run_dialog();
}

} // namespace

void srt_trace(const Analyser& analyser, Address start) {
    if (!can_trace(analyser))
        return;
    try {
        // The trace is complete before the dialog is made, so a trace that fails leaves no empty
        // dialog behind the error box.
        run_trace_dialog(srt_x86_trace(analyser, start));
    } catch (const zq_msg_exception& error) {
        error_box("%s", error.text());
    }
}

} // namespace zq
