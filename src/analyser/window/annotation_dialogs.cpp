/*
 * Lets the user name an address or edit its comments in modal dialogs, and stores the result in
 * the viewer's Analyser. Both entry points first ask can_create_symbol, which turns away an
 * address inside a data item, and then start from what the analyser already holds there. After a
 * change they call analysis_changed, which marks the analysis dirty and has the listing made anew.
 */
#include "analyser/window/annotation_dialogs.h"

#include "analyser/label_names.h"
#include "analyser/window/place_text.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "viewers/text/text_editor.h"

namespace zq {
namespace {

constexpr int max_label_length = 255;

constexpr view_size comments_size{60, 16};
constexpr bounds editor_area{1, 1, 55, 10};
constexpr int comment_buttons_x = 35;
constexpr int comment_buttons_y = 12;

void offer_to_delete_label(zq_aviewer& viewer, Address at) {
    const Symbol* label = viewer.analyser().label_at(at);
    if (!label || !confirmation_box("Really delete label '%s' at address %s?", label->name, padded_text(at)))
        return;
    viewer.analyser().delete_label(at);
    viewer.analysis_changed();
}

// False when the user has to be asked again, for which the name may have been mended.
bool apply_name(zq_aviewer& viewer, Address at, std::string& name) {
    // An empty name is a request to delete, and it ends the dialog whether or not the user
    // confirms.
    if (name.empty()) {
        offer_to_delete_label(viewer, at);
        return true;
    }
    if (!is_valid_label(name)) {
        // Even a mended name returns false: the box opens again with it, so the user sees and
        // accepts the result before it is stored.
        if (confirmation_box("'%s' is an invalid label name.\nMake valid?", name))
            name = make_valid_label(name);
        return false;
    }
    Analyser& analyser = viewer.analyser();
    // Renaming keeps the kind of the label already there; a first label gets LabelKind::none.
    const Symbol* old_label = analyser.label_at(at);
    if (!analyser.set_label(at, name, old_label ? old_label->kind : LabelKind::none)) {
        error_box("Label '%s' already exists at address %s!", name,
                  padded_text(analyser.find_symbol_by_name(name)->location->addr));
        return false;
    }
    viewer.analysis_changed();
    return true;
}

std::string joined(const CommentList& lines) {
    std::string text;
    // The first line is recognised by its place in memory, not by its text, so equal lines still
    // get a separator between them. The loop must therefore bind by reference.
    for (const std::string& line : lines)
        text.append(&line == lines.data() ? "" : "\n").append(line);
    return text;
}

// An empty text yields no lines at all, rather than one empty comment, so clearing the editor
// hands set_comments an empty list.
CommentList lines_of(const zq_ltextfile& text) {
    CommentList lines;
    for (std::size_t line = 0; text.get_size() > 0 && line < text.line_count(); ++line)
        lines.push_back(text.get_line(line));
    return lines;
}

} // namespace

bool can_create_symbol(const Analyser& analyser, Address at) {
    const Location* item = analyser.enclosing_data_location(at);
    if (item) {
        error_box("Can't create new symbol: Address %s belongs to %s (%s)", padded_text(at), padded_text(item->addr),
                  item->label ? item->label->name : "");
    }
    return !item;
}

void name_address(zq_aviewer& viewer, Address at) {
    if (!can_create_symbol(viewer.analyser(), at))
        return;
    if (!viewer.analyser().is_valid_address(at)) {
        error_box("Address %s is invalid!", padded_text(at));
        return;
    }
    const Symbol* label = viewer.analyser().label_at(at);
    std::string name = label ? label->name : "";
    const std::string title = fmt_string("name for address %s", padded_text(at));
    while (input_box(title, "~label name:", name, max_label_length, history_id::label_name)) {
        if (apply_name(viewer, at, name))
            return;
    }
}

void edit_comments(zq_aviewer& viewer, Address at) {
    if (!can_create_symbol(viewer.analyser(), at))
        return;
    // The editor works on a copy in memory, so Cancel has nothing to undo. The copy is declared
    // before the dialog in order to outlive the editor that refers to it.
    const owned<zq_ltextfile> text = make_memory_text(joined(viewer.analyser().comments_at(at)));
    const owned<zq_dialog> dialog = make_dialog(comments_size, "edit comments");
    dialog->add<zq_text_editor>(editor_area, *text, lexer_list{}, edit_flag::undo);
    add_buttons(*dialog, comment_buttons_x, comment_buttons_y, {ok_button, cancel_button});
    if (dialog->run_dialog() == button_cancel)
        return;
    viewer.analyser().set_comments(at, lines_of(*text));
    viewer.analysis_changed();
}

} // namespace zq
