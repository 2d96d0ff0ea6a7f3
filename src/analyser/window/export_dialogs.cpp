/*
 * Writes the finished analysis to a file, as a listing of a chosen extent or as a symbol file.
 * Both dialogs refuse to open while the analyser is still running and offer a name derived from
 * the analysed file. They then loop, running the same dialog again until a file is written or the
 * user cancels. write_export holds the checks and error messages they share, and gets the actual
 * output as a callback.
 */
#include "analyser/window/export_dialogs.h"

#include "analyser/output/symbol_file.h"
#include "analyser/output/text_output.h"
#include "core/numbers.h"
#include "core/streams/whole_file.h"
#include "eval/expression.h"
#include "sys/file_status.h"
#include "sys/path.h"
#include "sys/terminal/code_page.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"

#include <cerrno>
#include <climits>

namespace zq {
namespace {

constexpr view_size listing_dialog_size{50, 15};
constexpr view_size symbols_dialog_size{50, 12};
constexpr bounds file_name_area{2, 2, 25, 1};
constexpr bounds format_area{29, 2, 17, 1};
constexpr bounds start_area{2, 5, 44, 1};
constexpr bounds end_area{2, 8, 44, 1};
constexpr int max_address_text = 260;

// False, and the user is told, while the analysis runs. It may well finish while the box is open.
bool has_finished(const Analyser& analyser, const char* plea) {
    if (analyser.is_active())
        information_box(plea);
    return !analyser.is_active();
}

// "prog.exe" with "out" gives "prog.out". A name that already ends in the extension gets it twice,
// "prog.out.out", since replacing the suffix would offer the analysed file itself. A name without
// a suffix yields an empty offer.
std::string offered_name(const std::string& analysed, std::string_view extension) {
    const std::optional<std::string_view> suffix = get_filename_suffix(analysed);
    if (!suffix)
        return {};
    if (*suffix == extension)
        return fmt_string("%s.%s", analysed, extension);
    return analysed.substr(0, analysed.size() - suffix->size()).append(extension);
}

zq_strinputfield& add_file_name(zq_dialog& dialog, const zq_aviewer& viewer, std::string_view extension) {
    zq_strinputfield& field = add_field(dialog, file_name_area, "output ~filename:", PATH_MAX);
    field.set_text(utf8_to_typed(offered_name(viewer.get_file().get_filename(), extension)));
    return field;
}

void add_formats(zq_dialog& dialog, std::string_view label, std::initializer_list<std::string_view> formats) {
    auto& popup = dialog.add<zq_listpopup>(format_area);
    for (const std::string_view format : formats)
        popup.add_string(format);
    add_label(popup, label);
}

// False when the user has been told why not.
bool write_export(const zq_aviewer& viewer, std::string_view typed_name,
                  const std::function<export_status(zq_stream&)>& write) {
    const std::string name = typed_to_utf8(typed_name);
    // Writing over the analysed file would destroy the bytes that the analysis describes, so it is
    // refused before a target is looked for.
    if (sys_same_file(name, viewer.get_file().get_filename())) {
        error_box("'%s' is the file being analysed.", name);
        return false;
    }
    save_target target;
    int error = find_target(target, name);
    // The callback runs only once a target has been found. An export that reports anything but
    // written becomes EINVAL, so it is handled and shown like a file error.
    if (error == 0)
        error =
            replace_target(target, [&](zq_stream& out) { return write(out) == export_status::written ? 0 : EINVAL; });
    if (error)
        information_box("couldnt create file '%s'.\n%s", name, save_error_text(error, target.refused_link()));
    return error == 0;
}

// The hot key of the start address also means something to a text field, which would see it first.
class listing_dialog : public zq_dialog {
public:
    // Takes the key before the base class sees it and clears the message, so that it has no second
    // effect. Once the start field has the focus, the key passes through and keeps its meaning
    // there.
    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_key_pressed && msg.key() == key_alt_s && !start_field->has_focus()) {
            application->focus(*start_field);
            clear_msg(msg);
        }
        zq_dialog::handle_msg(msg);
    }

    // Not owned. It must be set before the dialog runs, because handle_msg relies on it.
    zq_view* start_field = nullptr;
};

struct listing_extent {
    Address start;
    Address end;
    std::uint64_t max_lines = AnalyserTxtOutput::any_line_count;
};

// The end is an address, "+N" bytes from the start, or "#N" lines. Throws eval_error.
listing_extent evaluate_extent(zq_aviewer& viewer, std::string_view start_text, std::string_view end_text) {
    const Address start = viewer.evaluate_address(start_text);
    const Address high = viewer.listing().range().high;
    if (end_text.starts_with('#')) {
        const std::optional<qword> lines = parse_digits(end_text.substr(1), decimal_base);
        if (!lines)
            throw eval_error("invalid number of lines");
        // The line count is the intended limit here, so the end is just the top of the listing's
        // range. Taking the larger value keeps the end from lying before a start that is beyond
        // that range.
        return {start, std::max(start, high), *lines};
    }
    if (end_text.starts_with('+')) {
        const qword distance = evaluate_expression(end_text.substr(1), viewer).to_int();
        // What is left of the segment caps the distance, so the sum cannot run past the segment's
        // end or wrap round: with a start of 0x1000 and a segment end of 0x1fff, a distance of
        // 0x5000 ends at 0x1fff.
        const qword room = start.segment_end().value() - start.value();
        return {start, viewer.analyser().make_address(start.value() + std::min(distance, room))};
    }
    const Address end = viewer.evaluate_address(end_text);
    // An end equal to the start is accepted; only one before it is refused.
    if (end < start)
        throw eval_error("invalid address");
    return {start, end};
}

} // namespace

void write_listing_dialog(zq_aviewer& viewer, Address start) {
    if (!has_finished(viewer.analyser(), "Please wait until analyser has finished before generating output file!"))
        return;
    const auto dialog = make<listing_dialog>(center_on_desktop(listing_dialog_size), "generate analyser output",
                                             resizable_dialog_frame);
    const zq_strinputfield& name = add_file_name(*dialog, viewer, "out");
    add_formats(*dialog, "~output format:", {"HTML", "plain text"});
    zq_strinputfield& from = add_field(*dialog, start_area, "~start address:", max_address_text);
    zq_strinputfield& to = add_field(*dialog, end_area, "~end address (or #numberoflines):", max_address_text);
    dialog->start_field = &from;
    from.set_text(viewer.address_text(start));
    to.set_text("+20");
    add_ok_cancel(*dialog);

    while (dialog->run_dialog() != button_cancel) {
        try {
            // Evaluated anew in each round and before anything is written: a bad expression
            // throws, is reported below, and the dialog opens again.
            const listing_extent extent = evaluate_extent(viewer, from.text(), to.text());
            const auto write = [&](zq_stream& out) {
                return AnalyserTxtOutput(viewer.analyser(), out)
                    .generate_file(extent.start, extent.end, extent.max_lines);
            };
            if (write_export(viewer, name.text(), write))
                return;
        } catch (const eval_error& error) {
            error_box("%s", error.message());
        }
    }
}

void export_symbols_dialog(zq_aviewer& viewer) {
    if (!has_finished(viewer.analyser(), "Please wait until analyser has finished before exporting file!"))
        return;
    const owned<zq_dialog> dialog = make_dialog(symbols_dialog_size, "export analyser information");
    const zq_strinputfield& name = add_file_name(*dialog, viewer, "exp");
    add_formats(*dialog, "~export format:", {".sym symbol file"});
    add_ok_cancel(*dialog);

    // Depends on no field of the dialog, so one callback serves every round.
    const auto write = [&](zq_stream& out) { return export_sym_file(viewer.analyser(), out); };
    while (dialog->run_dialog() != button_cancel) {
        if (write_export(viewer, name.text(), write))
            return;
    }
}

} // namespace zq
