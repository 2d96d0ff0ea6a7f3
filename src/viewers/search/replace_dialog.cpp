#include "viewers/search/replace_dialog.h"

#include "core/out_of_memory.h"
#include "ui/commands.h"
#include "ui/message_box.h"
#include "ui/progress.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"
#include "viewers/format_viewer.h"
#include "viewers/search/byte_pattern.h"
#include "viewers/search/range_search.h"
#include "viewers/search/replace_bytes.h"
#include "viewers/search/search_dialog.h"
#include "viewers/search/search_forms.h"

#include <algorithm>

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

class replace_round {
public:
    explicit replace_round(zq_format_viewer& viewer) : viewer_(viewer) {}

    void run(const search_query& query, byte_span replacement) {
        position_ = query.start.value_or(viewer_.current_offset().value_or(0));
        // Beyond every file an end means none, and kept there it can't wrap as it moves with the bytes.
        end_ = std::min(query.end.value_or(no_search_end), no_search_end);
        int answer = button_yes;
        while (const owned<zq_physical_search_result> match = find_next(*query.request)) {
            if (answer != button_all)
                answer = ask_to_replace(viewer_, *match);
            if (answer == button_cancel)
                return;
            if (answer == button_no)
                continue;
            // Bytes match alike before and after earlier replacements; an expression may look back at those.
            if (answer == button_all && dynamic_cast<const zq_fxbin_search_request*>(query.request.get())) {
                replace_all_further(*match, *query.request, replacement);
                return;
            }
            if (!replace({match->offset}, match->size, replacement))
                return;
        }
    }

    // Stays right when a failure ends the round.
    std::uint64_t count() const { return count_; }

private:
    // So many offsets of matches take 8 MiB.
    static constexpr std::size_t max_batch = std::size_t{1} << 20;

    owned<zq_physical_search_result> find_next(const zq_search_request& request) {
        owned<zq_search_result> result = viewer_.search_physical(request, position_, end_);
        owned<zq_physical_search_result> match = take_as<zq_physical_search_result>(result);
        if (match)
            position_ = match->offset + match->size;
        return match;
    }

    void replace_all_further(const zq_physical_search_result& first, const zq_search_request& request,
                             byte_span replacement) {
        const std::optional<searched_stretch> stretch = viewer_.plainly_searched_stretch();
        if (!stretch) {
            replace_in_batches(first, request, replacement);
            return;
        }
        zq_streamfile& file = viewer_.get_file();
        const file_offset old_size = file.get_size();
        byte_pattern pattern(bytes_of(request.text()), request.get_case() == letter_case::insensitive);
        static_cast<void>(
            replace_all_bytes(file, pattern, first.offset, std::min(end_, stretch->end), replacement, count_));
        if (file.get_size() != old_size)
            send_msg(viewer_, msg_file_size_changed);
    }

    // The searches share one progress window, which tells how far into the file they have come. The matches are
    // replaced a batch at a time, which bounds the memory that their offsets take, and keeps the bytes behind them from
    // moving once for each. Those found before a cancel are replaced, as they would have been by then had each been
    // replaced on being found.
    void replace_in_batches(const zq_physical_search_result& first, const zq_search_request& request,
                            byte_span replacement) {
        std::vector<file_offset> offsets{first.offset};
        std::optional<int> shown_percent;
        const bool finished = run_with_progress([&](zq_text& progress) {
            const owned<zq_physical_search_result> match = find_next(request);
            if (match)
                offsets.push_back(match->offset);
            if (match && offsets.size() < max_batch) {
                const file_offset end = std::max(std::min(end_, viewer_.get_file().get_size()), position_ + 1);
                if (const int percent = rounded_percent(std::min(position_, end) - first.offset, end - first.offset);
                    percent != shown_percent) {
                    shown_percent = percent;
                    progress.set_text(fmt_string("%d %%", percent));
                }
                return true;
            }
            const bool went_on = replace(offsets, first.size, replacement);
            offsets.clear();
            return match && went_on;
        });
        if (!finished && !offsets.empty())
            static_cast<void>(replace(offsets, first.size, replacement));
    }

    // False when the user cancelled.
    bool replace(const std::vector<file_offset>& offsets, file_offset old_size, byte_span replacement) {
        const bool undisturbed = replace_bytes(viewer_.get_file(), offsets, old_size, replacement);
        count_ += offsets.size();
        if (replacement.size() != old_size) {
            send_msg(viewer_, msg_file_size_changed);
            // Both move with the bytes they stood on. A negative growth wraps, and wraps back in the sums.
            const file_offset growth = offsets.size() * (replacement.size() - old_size);
            end_ = std::max(end_, position_) + growth;
            position_ += growth;
        }
        return undisturbed;
    }

    zq_format_viewer& viewer_;
    file_offset position_ = 0; // behind the last match
    file_offset end_ = 0;
    std::uint64_t count_ = 0;
};

} // namespace

std::uint64_t run_replace_dialog(zq_format_viewer& viewer, search_modes modes) {
    const auto dialog = make<zq_replace_dialog>(modes);
    if (!dialog->run_dialog())
        return 0;
    replace_round round(viewer);
    const file_offset old_size = viewer.get_file().get_size();
    viewer.push_vstate();
    try {
        round.run(dialog->accept(&viewer), dialog->replacement());
    } catch (const zq_exception& error) {
        error_box("error: %s", error.text());
    } catch (const memory_short&) {
        error_box("stopped after %qu replacements: not enough memory for more edits", round.count());
    }
    if (viewer.get_file().get_size() != old_size)
        viewer.announce(msg_file_size_changed);
    restore_pushed_view();
    return round.count();
}

} // namespace zq
