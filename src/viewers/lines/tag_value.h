#pragma once
// What a tag shows for the bytes it refers to, and how typing changes them.

#include "core/streams/streamfile.h"
#include "viewers/lines/tag.h"

#include <string>

namespace zq {

// Nothing when the file does not hold the whole field.
[[nodiscard]] std::optional<qword> read_tag_value(const tag& field, zq_streamfile& file);

// The field's bytes for a value.
[[nodiscard]] byte_vector encode_tag_value(const tag& field, qword value);

// Appends what the tag shows, with '?' for what cannot be read. A link's text is not the tag's: it is in the line.
void append_tag_text(std::string& out, const tag& field, zq_streamfile& file);

// An edit tag is typed over digit by digit; a character and a bit count as one digit.
[[nodiscard]] int tag_get_digits(const tag& field);
[[nodiscard]] int tag_get_digit_column(const tag& field, int digit);

// The field's value after `key` is typed over one of its digits; nothing when the key does not fit there.
[[nodiscard]] std::optional<qword> type_over_digit(const tag& field, qword value, int digit, char key);

} // namespace zq
