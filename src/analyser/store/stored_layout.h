#pragma once
// What the writer and the reader of a stored analysis agree on, beside the order of the fields.
//
// The queue, the cross references and the comments are stored as the core's object containers, but an analysis has
// them by the hundred thousand, so they are written from and read into its own records without those objects.

#include "core/object.h"

#include <cstdint>

namespace zq::stored_analysis {

inline constexpr object_id_t code_analyser_id = make_id("ANX\x00");
inline constexpr object_id_t data_analyser_id = make_id("ANX\x01");
inline constexpr object_id_t queue_item_id = make_id("ANX\x80");
inline constexpr object_id_t xref_id = make_id("ANX\x81");
inline constexpr object_id_t compare_objects_id = make_id("DAT ");

// A length has one byte. This value stands for any greater one too; such a string is measured again in the file.
inline constexpr std::uint16_t greatest_length = 255;

// Two fields that nothing acts on.
inline constexpr std::uint32_t threshold = 1000;

} // namespace zq::stored_analysis
