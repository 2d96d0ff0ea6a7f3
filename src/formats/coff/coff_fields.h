#pragma once
// The lines that the header pages of COFF files and PE images have in common.

#include "viewers/lines/mask_sub.h"

namespace zq {

void add_coff_file_header(zq_mask_sub& lines, file_offset offset);

// The magic, explained by `magics`, and then the standard fields or the note that they are not understood.
void add_coff_optional_header(zq_mask_sub& lines, file_offset offset, text_table magics, bool supported);

void add_coff_section_header(zq_mask_sub& lines, file_offset table_offset, std::size_t index);

} // namespace zq
