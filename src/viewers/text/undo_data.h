#pragma once
// The changes that the text editor makes. Each knows how to apply and revert itself.

#include "core/object.h"
#include "viewers/text/text_fragment.h"

namespace zq {

class zq_text_editor;

// Every change replaces one fragment by another, and is undone by the opposite replacement. The kinds differ in what
// they are called, in what they merge with and in where they leave the cursor.
class zq_undo_data : public Object {
public:
    // `before` and `after` are where the cursor stands. A range that starts beyond the end of its line makes the
    // change fill the line with spaces up to there.
    void init(text_pos before, text_pos after, text_range replaced, text_fragment inserted = {});

    virtual void apply(zq_text_editor& editor);
    virtual void revert(zq_text_editor& editor);
    // Takes the cursor to the result of the change; false when it was there already.
    bool show(zq_text_editor& editor) const;

    // Absorbs a change that was applied right after this one, if the two read as one.
    virtual bool merge(const zq_undo_data&) { return false; }
    // What the change counts against the history's budget, once it has been applied.
    std::size_t charged_size() const;
    // One line for the protocol.
    virtual std::string describe() const = 0;

protected:
    enum class charge : std::size_t { split = 28, deletion = 32, insertion = 40, overwriting = 48, block = 56 };
    virtual charge fixed_charge() const = 0;

    // These merge changes of one class that lie side by side in one line.
    bool merge_following(const zq_undo_data& next);
    bool merge_preceding(const zq_undo_data& next);

    // Without the filler.
    std::string_view inserted_text() const { return std::string_view(inserted_.bytes).substr(filler_); }
    text_range inserted_range() const;

    text_pos before_;
    text_pos after_;
    text_range replaced_; // in the text as it was before
    text_fragment removed_;

private:
    text_fragment inserted_;
    std::size_t filler_ = 0; // the spaces at the start of `inserted_`
};

class zq_undo_data_insert_string : public zq_undo_data {
public:
    bool merge(const zq_undo_data& next) override { return merge_following(next); }
    std::string describe() const override;

protected:
    charge fixed_charge() const override { return charge::insertion; }
};

class zq_undo_data_overwrite_string : public zq_undo_data_insert_string {
protected:
    charge fixed_charge() const override { return charge::overwriting; }
};

// Backspace
class zq_undo_data_delete_string : public zq_undo_data {
public:
    bool merge(const zq_undo_data& next) override { return merge_preceding(next); }
    std::string describe() const override;

protected:
    charge fixed_charge() const override { return charge::deletion; }
};

// Del
class zq_undo_data_delete_string2 : public zq_undo_data_delete_string {
public:
    bool merge(const zq_undo_data& next) override { return merge_following(next); }
};

class zq_undo_data_split_line : public zq_undo_data {
public:
    std::string describe() const override;

protected:
    charge fixed_charge() const override { return charge::split; }
};

class zq_undo_data_join_line : public zq_undo_data {
public:
    std::string describe() const override;

protected:
    charge fixed_charge() const override { return charge::deletion; }
};

// A block is selected when it appears, by pasting or by undoing its deletion.
class zq_undo_data_insert_block : public zq_undo_data {
public:
    void apply(zq_text_editor& editor) override;
    void revert(zq_text_editor& editor) override;
    std::string describe() const override { return "insert block ..."; }

protected:
    charge fixed_charge() const override { return charge::block; }
};

class zq_undo_data_delete_block : public zq_undo_data {
public:
    void apply(zq_text_editor& editor) override;
    void revert(zq_text_editor& editor) override;
    std::string describe() const override { return "delete block ..."; }

protected:
    charge fixed_charge() const override { return charge::block; }
};

} // namespace zq
