#include "viewers/search/replace_dialog.h"

#include "ui/commands.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"
#include "viewers/format_viewer.h"
#include "viewers/search/range_search.h"
#include "viewers/search/replace_bytes.h"
#include "viewers/search/search_dialog.h"
#include "viewers/search/search_forms.h"

namespace zq {
namespace {

constexpr view_size dialog_size{50, 22};
constexpr bounds separator_area{0, 12, 48, 1};
constexpr int mode_row = 13;
constexpr bounds form_area{0, 15, 48, 5};

constexpr search_modes physical_modes = search_modes::bytes | search_modes::evaluated_string | search_modes::expression;

class zq_replace_dialog : public zq_search_dialog {
public:
    void init(search_modes modes) {
        zq_search_dialog::init(dialog_size, "replace", modes & physical_modes);
        add<zq_hbar>(separator_area);
        add_mode_list(mode_row, "~replace mode").add_string("bin: hex/ascii");
        auto& form = add<zq_group>(form_area, view_option::selectable, "replace modes");
        replacement_ = &add_hexascii_fields(form, history_id::none);
    }

    byte_span replacement() const { return bytes_of(replacement_->text()); }

private:
    zq_inputfield* replacement_ = nullptr;
};

void restore_pushed_view() {
    send_msg(*application, cmd_undo_follow_link);
}

int ask_to_replace(zq_format_viewer& viewer, const zq_search_result& match) {
    constexpr box_buttons buttons = box_buttons::yes | box_buttons::no | box_buttons::all | box_buttons::cancel;
    const bool shown = viewer.show_search_result(match);
    const int answer = message_box_printf(buttons, "confirmation", "replace ?");
    if (shown)
        restore_pushed_view();
    return answer;
}

// `count` stays right when a failure ends the round.
void replace_matches(zq_format_viewer& viewer, const search_query& query, byte_span replacement, int& count) {
    file_offset position = query.start.value_or(viewer.current_offset().value_or(0));
    file_offset end = query.end.value_or(no_search_end);
    int answer = button_yes;
    while (owned<zq_search_result> result = viewer.search_physical(*query.request, position, end)) {
        const auto& match = dynamic_cast<const zq_physical_search_result&>(*result);
        if (answer != button_all)
            answer = ask_to_replace(viewer, match);
        if (answer == button_cancel)
            return;
        if (answer == button_no) {
            position = match.offset + match.size;
            continue;
        }

        const bool go_on = replace_bytes(viewer.get_file(), match.offset, match.size, replacement);
        ++count;
        if (replacement.size() != match.size)
            send_msg(viewer, msg_file_size_changed);
        if (!go_on)
            return;
        position = match.offset + replacement.size();
        // The end that was given moves with the bytes it stood on.
        if (query.end)
            end = std::max(end, match.offset + match.size) - match.size + replacement.size();
    }
}

} // namespace

int run_replace_dialog(zq_format_viewer& viewer, search_modes modes) {
    const auto dialog = make<zq_replace_dialog>(modes);
    if (!dialog->run_dialog())
        return 0;
    int count = 0;
    const file_offset old_size = viewer.get_file().get_size();
    viewer.push_vstate();
    try {
        replace_matches(viewer, dialog->accept(&viewer), dialog->replacement(), count);
    } catch (const zq_exception& error) {
        error_box("error: %s", error.text());
    }
    if (viewer.get_file().get_size() != old_size)
        viewer.announce(msg_file_size_changed);
    restore_pushed_view();
    return count;
}

} // namespace zq
