#pragma once
// What the user typed earlier, in one list per kind of input, newest first. The lists are saved with the settings.

#include "core/bytes.h"
#include "core/object.h"

#include <string>
#include <string_view>

namespace zq {

class zq_view;

enum class history_id : object_id_t {
    none = 0,
    goto_offset = make_id("HIS\x80"),
    file_name, // shell commands too
    search_bytes,
    search_evaluated_string,
    search_regex,
    search_expression,
    assembler,
    label_name,
    expression,
};

class zq_history_entry : public Object {
public:
    static constexpr object_id_t class_id = make_id("HIS\x00");

    // With a form, the entry also keeps the values of all its widgets.
    void init(std::string_view text, const zq_view* form = nullptr);
    [[nodiscard]] object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Puts the kept values back into the widgets; false when there are none.
    bool restore_form(zq_view& form) const;

private:
    std::string text_;
    byte_vector form_data_;
};

// The texts of a history, newest first; none for history_id::none.
[[nodiscard]] std::size_t history_size(history_id history);
[[nodiscard]] const zq_history_entry& history_entry(history_id history, std::size_t index);
void delete_history_entry(history_id history, std::size_t index);

// An entry's text as an input field holds it. File names are kept in UTF-8, which only stays where it has to.
[[nodiscard]] std::string history_text(history_id history, std::size_t index);

// Moves the text to the front of the history. Choosing it later also restores the form, if one is given. False for an
// empty text, which is not kept.
bool add_history_entry(history_id history, std::string_view text, const zq_view* form = nullptr);

void store_histories(zq_object_stream& stream);
// A list that is missing from the stream or is no history stays as it was. Errors are left in the stream.
void load_histories(zq_object_stream& stream);

bool init_hist();
void done_hist();

} // namespace zq
