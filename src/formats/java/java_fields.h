#pragma once
// The field tables of a class file's structures.

#include "formats/java/java_shared.h"
#include "viewers/lines/field_table.h"

namespace zq {

extern const field_table class_header_fields;
extern const field_table class_identity_fields; // behind the constant pool
extern const field_table interface_fields;
extern const field_table member_fields;

// Every constant and every attribute begins alike, and goes on by its kind. Both tables count from its start.
extern const field_table constant_tag_fields;
field_table constant_fields(constant_kind kind);
extern const field_table attribute_header_fields;
field_table attribute_fields(attribute_kind kind);

// Entries of one size behind a 16-bit count.
struct entry_table {
    std::string_view title;
    file_offset entry_size;
    field_table fields;
};

extern const entry_table exception_table; // behind a method's bytecode

// The table that is the whole body of such an attribute; null for the other kinds.
const entry_table* attribute_table(attribute_kind kind);

} // namespace zq
