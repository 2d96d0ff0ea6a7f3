#include "viewers/binary/block_dialog.h"

#include "ui/commands.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"
#include "viewers/binary/block_operation.h"
#include "viewers/format_viewer.h"

namespace zq {
namespace {

constexpr view_size dialog_size{50, 15};
constexpr bounds start_area{7, 1, 16, 1};
constexpr bounds end_area{31, 1, 16, 1};
constexpr bounds mode_area{7, 3, 16, 1};
constexpr bounds caption_area{1, 5, 46, 1};
constexpr bounds expression_area{7, 6, 40, 1};
constexpr bounds help_area{1, 8, 46, 3};
constexpr int max_input = 64;

// In the order of block_element.
constexpr std::string_view element_names[] = {"byte (8-bit)", "word (16-bit)", "dword (32-bit)", "string"};

constexpr std::string_view help_text = "special vars:          special funcs:\n"
                                       "o - file offset        readbyte(ofs)\n"
                                       "i - iteration index    readstring(ofs, n)";

std::optional<file_offset> parse_block_offset(zq_format_viewer& viewer, std::string_view text, std::string_view name) {
    if (text.empty())
        return std::nullopt;
    const std::optional<file_offset> offset = viewer.text_to_offset(text);
    if (!offset)
        error_box("%s: '%s' doesn't seem to be a valid offset", name, text);
    return offset;
}

class zq_blockop_dialog : public zq_dialog {
public:
    void init(file_offset start, file_offset end) {
        zq_dialog::init(center_on_desktop(dialog_size), "operate on block", movable_dialog_frame);
        start_ = &add_field(*this, start_area, "~start", max_input, history_id::goto_offset, label_place::left);
        end_ = &add_field(*this, end_area, "~end", max_input, history_id::goto_offset, label_place::left);
        if (start < end) {
            start_->set_text(fmt_string("0x%x", start));
            end_->set_text(fmt_string("0x%x", end));
        }
        mode_ = &add<zq_listpopup>(mode_area);
        add_label(*mode_, "~mode", label_place::left);
        for (const std::string_view name : element_names)
            mode_->add_string(name);
        add<zq_statictext>(caption_area, "set each element to");
        expression_ = &add_field(*this, expression_area, "e~xpr", max_input, history_id::expression, label_place::left);
        add<zq_statictext>(help_area, help_text);
    }

    // The hot keys of two labels also mean something to a text field, which would see them first.
    void handle_msg(view_msg& msg) override {
        const key_code key = msg.msg == msg_key_pressed ? msg.key() : key_code{};
        zq_view* const wanted = key == key_alt_s ? start_ : key == key_alt_x ? expression_ : nullptr;
        if (wanted && !wanted->has_focus()) {
            application->focus(*wanted);
            clear_msg(msg);
        }
        zq_dialog::handle_msg(msg);
    }

    void operate(zq_format_viewer& viewer) const {
        const std::optional<file_offset> start = parse_block_offset(viewer, start_->text(), "start");
        const std::optional<file_offset> end = start ? parse_block_offset(viewer, end_->text(), "end") : std::nullopt;
        if (!end)
            return;
        if (*end <= *start) {
            error_box("end offset must be greater than start offset");
            return;
        }
        add_history_entry(history_id::expression, expression_->text());
        add_history_entry(history_id::goto_offset, start_->text());
        add_history_entry(history_id::goto_offset, end_->text());
        try {
            const auto element = static_cast<block_element>(mode_->selected());
            operate_on_block(viewer.get_file(), *start, *end, element, expression_->text());
        } catch (const zq_exception& error) {
            error_box("error: %s", error.text());
        }
    }

private:
    zq_inputfield* start_ = nullptr;
    zq_inputfield* end_ = nullptr;
    zq_listpopup* mode_ = nullptr;
    zq_inputfield* expression_ = nullptr;
};

} // namespace

void blockop(zq_format_viewer& viewer, file_offset start, file_offset end) {
    const auto dialog = make<zq_blockop_dialog>(start, end);
    if (dialog->run_dialog() && viewer.request_edit_mode())
        dialog->operate(viewer);
}

} // namespace zq
