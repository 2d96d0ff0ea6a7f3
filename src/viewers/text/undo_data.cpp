/*
 * Carries out single edits of a text and takes them back. init() stores the cursor positions, the
 * range to replace and the new text; apply() makes the replacement and keeps the displaced text in
 * removed_, which revert() puts back, so apply() has to come first. The merge functions extend an
 * applied change by its successor, and the block classes add a selection.
 */
#include "viewers/text/undo_data.h"

#include "core/strings.h"
#include "viewers/text/text_editor.h"

#include <typeinfo>

namespace zq {
namespace {

std::string describe_text(const char* action, std::string_view text, text_pos pos) {
    return fmt_string("%s of '%s' at %d:%d", action, bytes_to_text(bytes_of(text)), pos.line + 1, pos.column + 1);
}

} // namespace

void zq_undo_data::init(text_pos before, text_pos after, text_range replaced, text_fragment inserted) {
    before_ = before;
    after_ = after;
    replaced_ = replaced;
    inserted_ = std::move(inserted);
}

void zq_undo_data::apply(zq_text_editor& editor) {
    const text_range existing{editor.textfile().clamp(replaced_.start), editor.textfile().clamp(replaced_.end)};
    // With a line that ends at column 3 and a range that starts at column 5, filler_ becomes 2 and
    // the new text gains two leading spaces.
    if (existing.start != replaced_.start) {
        filler_ = replaced_.start.column - existing.start.column;
        text_fragment filled{std::string(filler_, ' ')};
        filled.append(inserted_);
        inserted_ = std::move(filled);
    }
    // From here on the range starts inside the text, so a redo finds no gap and adds no second
    // filler.
    replaced_ = existing;

    editor.goto_pos(before_);
    removed_ = editor.replace(replaced_, inserted_);
    editor.goto_pos(after_);
}

void zq_undo_data::revert(zq_text_editor& editor) {
    editor.replace(inserted_.range_at(replaced_.start), removed_);
    editor.goto_pos(before_);
}

bool zq_undo_data::show(zq_text_editor& editor) const {
    if (editor.get_cursor_pos() == after_)
        return false;
    // Passing through the start scrolls both ends into view.
    editor.goto_pos(replaced_.start);
    editor.goto_pos(after_);
    return true;
}

std::size_t zq_undo_data::charged_size() const {
    return to_underlying(fixed_charge()) + removed_.bytes.size() + inserted_text().size();
}

text_range zq_undo_data::inserted_range() const {
    const text_range filled = inserted_.range_at(replaced_.start);
    return {{filled.start.line, filled.start.column + filler_}, filled.end};
}

bool zq_undo_data::merge_following(const zq_undo_data& next) {
    // typeid compares the exact classes, which keeps an overwrite from merging into an insertion
    // although it derives from it.
    if (typeid(next) != typeid(*this) || next.before_ != after_)
        return false;
    inserted_.append(next.inserted_);
    removed_.append(next.removed_);
    // The range refers to the text before both changes: two Dels of one character each at column 4
    // cover 4 to 6.
    replaced_ = removed_.range_at(replaced_.start);
    after_ = next.after_;
    return true;
}

bool zq_undo_data::merge_preceding(const zq_undo_data& next) {
    if (typeid(next) != typeid(*this) || next.before_ != after_)
        return false;
    removed_.bytes.insert(0, next.removed_.bytes);
    // The end stays: Backspace over columns 2 to 3 and then over 1 to 2 gives the range 1 to 3.
    replaced_.start = after_ = next.after_;
    return true;
}

std::string zq_undo_data_insert_string::describe() const {
    return describe_text("insertion", inserted_text(), before_);
}

std::string zq_undo_data_delete_string::describe() const {
    return describe_text("deletion", removed_.bytes, after_);
}

std::string zq_undo_data_split_line::describe() const {
    return fmt_string("split line at %d:%d", before_.line + 1, before_.column + 1);
}

std::string zq_undo_data_join_line::describe() const {
    return fmt_string("join lines %d and %d", after_.line + 1, after_.line + 2);
}

void zq_undo_data_insert_block::apply(zq_text_editor& editor) {
    zq_undo_data::apply(editor);
    // The range depends on filler_, which the base apply() sets.
    editor.select_set(inserted_range());
}

void zq_undo_data_insert_block::revert(zq_text_editor& editor) {
    zq_undo_data::revert(editor);
    editor.select_clear();
}

void zq_undo_data_delete_block::apply(zq_text_editor& editor) {
    zq_undo_data::apply(editor);
    editor.select_clear();
}

void zq_undo_data_delete_block::revert(zq_text_editor& editor) {
    zq_undo_data::revert(editor);
    editor.select_set(replaced_);
    editor.goto_pos(replaced_.end);
}

} // namespace zq
