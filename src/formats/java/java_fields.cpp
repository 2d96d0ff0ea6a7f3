/*
 * Describes the layout of the structures in a Java class file as tables of named fields, and picks
 * the right table for a kind of constant or attribute. Offsets count from the start of the
 * structure at hand, so the same table serves wherever such a structure lies. Parts that repeat
 * are described by an entry_table with a title, the size of one entry and its fields. Kinds
 * without a description get an empty table or null.
 */
#include "formats/java/java_fields.h"

namespace zq {
namespace {

// After the title row, rows are keyed by bit number, and the brackets show the mask: 0x0011 has
// bits 0 and 4 set, hence public and final. Classes, members and inner classes share this table,
// so a change shows in all three.
constexpr text_table_row access_flags[] = {
    {flags_title, "access flags"}, {0, "[0x0001] public"}, {1, "[0x0002] private"},      {2, "[0x0004] protected"},
    {3, "[0x0008] static"},        {4, "[0x0010] final"},  {5, "[0x0020] synchronized"}, {6, "[0x0040] volatile"},
    {7, "[0x0080] transient"},     {8, "[0x0100] native"}, {9, "[0x0200] interface"},    {10, "[0x0400] abstract"},
    {11, "[0x0800] strict"},
};

constexpr text_table_row constant_kinds[] = {
    {1, "utf8"},
    {2, "unknown type"},
    {3, "integer"},
    {4, "float"},
    {5, "long"},
    {6, "double"},
    {7, "class"},
    {8, "string"},
    {9, "fieldref"},
    {10, "methodref"},
    {11, "interfacemethodref"},
    {12, "nameandtype"},
};

// These ten bytes open the file, and the constant pool follows at offset 10.
constexpr field_mask_entry class_header[] = {
    {"magic", {tag_make_edit_dword(0)}},
    {"minor version", {tag_make_edit_word(4)}},
    {"major version", {tag_make_edit_word(6)}},
    {"constant pool count", {tag_make_edit_word(8)}},
};

// Counted from the end of the constant pool, whose length varies, so the base has to be worked out
// for each file.
constexpr field_mask_entry class_identity[] = {
    {"access flags", {tag_make_edit_word(0), " ", tag_make_flags(0, word_field, access_flags)}},
    {"this class", {tag_make_edit_word(2)}},
    {"super class", {tag_make_edit_word(4)}},
};

constexpr field_mask_entry class_index[] = {{"class name index", {tag_make_edit_word(0)}}};

// Fields and methods share this layout. The number of attributes follows at offset 6 and is not in
// the table.
constexpr field_mask_entry member[] = {
    {"access flags", {tag_make_edit_word(0), " ", tag_make_flags(0, word_field, access_flags)}},
    {"name index", {tag_make_edit_word(2)}},
    {"descriptor index", {tag_make_edit_word(4)}},
};

// --- Constants

constexpr field_mask_entry constant_tag[] = {
    {"tag", {tag_make_edit_byte(0), " ", tag_make_desc_byte(0, constant_kinds)}},
};

// The tag takes byte 0 of a constant, so the fields of each kind start at 1. The text of a utf8
// constant follows its length, at offset 3.
constexpr field_mask_entry utf8_constant[] = {{"length", {tag_make_edit_word(1)}}};
constexpr field_mask_entry number_constant[] = {{"bytes", {tag_make_edit_dword(1)}}};
constexpr field_mask_entry class_name_constant[] = {{"name index", {tag_make_edit_word(1)}}};
constexpr field_mask_entry string_constant[] = {{"string index", {tag_make_edit_word(1)}}};

// The high half comes first: the long 0x100000002 has 1 at offset 1 and 2 at offset 5.
constexpr field_mask_entry wide_number_constant[] = {
    {"high bytes", {tag_make_edit_dword(1)}},
    {"low bytes", {tag_make_edit_dword(5)}},
};

constexpr field_mask_entry reference_constant[] = {
    {"class index", {tag_make_edit_word(1)}},
    {"name and type index", {tag_make_edit_word(3)}},
};

constexpr field_mask_entry name_and_type_constant[] = {
    {"name index", {tag_make_edit_word(1)}},
    {"descriptor index", {tag_make_edit_word(3)}},
};

// --- Attributes

constexpr field_mask_entry attribute_header[] = {
    {"attribute name index", {tag_make_edit_word(0)}},
    {"attribute length", {tag_make_edit_dword(2)}},
};

// Offsets in the attribute tables count from the attribute's header, which takes six bytes, two
// for the name index and four for the length. The base must be that header and not the contents
// after it.
constexpr field_mask_entry constant_value[] = {{"constantvalue index", {tag_make_edit_word(6)}}};
constexpr field_mask_entry source_file[] = {{"sourcefile index", {tag_make_edit_word(6)}}};
constexpr field_mask_entry exceptions[] = {{"number of exceptions", {tag_make_edit_word(6)}}};
constexpr field_mask_entry inner_classes[] = {{"number of classes", {tag_make_edit_word(6)}}};
constexpr field_mask_entry line_numbers[] = {{"line_number table length", {tag_make_edit_word(6)}}};
constexpr field_mask_entry local_variables[] = {{"local variable table length", {tag_make_edit_word(6)}}};

// The bytecode starts at offset 14, and what follows moves with its length. With 5 bytes of code
// the number of exception handlers is at 19 and the first handler at 21, so neither can have a
// fixed offset here.
constexpr field_mask_entry code[] = {
    {"max stack", {tag_make_edit_word(6)}},
    {"max locals", {tag_make_edit_word(8)}},
    {"code length", {tag_make_edit_dword(10)}},
};

// --- The entries of their tables

constexpr field_mask_entry exception_handler[] = {
    {"start pc", {tag_make_edit_word(0)}},
    {"end pc", {tag_make_edit_word(2)}},
    {"handler pc", {tag_make_edit_word(4)}},
    {"catch type", {tag_make_edit_word(6)}},
};

constexpr field_mask_entry thrown_exception[] = {{"exception index", {tag_make_edit_word(0)}}};

// An outer class index of 0 stands for a class that is not a member, and a name index of 0 for an
// anonymous one.
constexpr field_mask_entry inner_class[] = {
    {"inner class info index", {tag_make_edit_word(0)}},
    {"outer class info index", {tag_make_edit_word(2)}},
    {"inner name index", {tag_make_edit_word(4)}},
    {"inner class access flags", {tag_make_edit_word(6), " ", tag_make_flags(6, word_field, access_flags)}},
};

constexpr field_mask_entry line_number[] = {
    {"start pc", {tag_make_edit_word(0)}},
    {"line number", {tag_make_edit_word(2)}},
};

// The variable is live from start pc for length bytes of code; the last field is its slot in the
// frame.
constexpr field_mask_entry local_variable[] = {
    {"start pc", {tag_make_edit_word(0)}},   {"length", {tag_make_edit_word(2)}},
    {"name index", {tag_make_edit_word(4)}}, {"descriptor index", {tag_make_edit_word(6)}},
    {"index", {tag_make_edit_word(8)}},
};

// The number is the size of an entry in bytes and must agree with its fields: local_variable ends
// with a word at 8, so it takes 10. In these four attributes the count is at 6 and the entries
// start at 8, which puts the third line number at 8 + 2 * 4 = 16.
constexpr entry_table thrown_exception_table{"exception index table", 2, thrown_exception};
constexpr entry_table inner_class_table{"classes", 8, inner_class};
constexpr entry_table line_number_table{"line number table", 4, line_number};
constexpr entry_table local_variable_table{"local variable table", 10, local_variable};

} // namespace

constexpr field_table class_header_fields = class_header;
constexpr field_table class_identity_fields = class_identity;
constexpr field_table interface_fields = class_index;
constexpr field_table member_fields = member;
constexpr field_table constant_tag_fields = constant_tag;
constexpr field_table attribute_header_fields = attribute_header;
// Stands apart from attribute_table because its place depends on the code length. A catch type of
// 0 catches everything.
constexpr entry_table exception_table{"exception table", 8, exception_handler};

// An unknown kind gives an empty table, so nothing beyond the tag is described.
field_table constant_fields(constant_kind kind) {
    switch (kind) {
    case constant_kind::utf8: return utf8_constant;
    case constant_kind::integer:
    case constant_kind::single_float: return number_constant;
    case constant_kind::long_integer:
    case constant_kind::double_float: return wide_number_constant;
    case constant_kind::class_name: return class_name_constant;
    case constant_kind::string: return string_constant;
    case constant_kind::field_ref:
    case constant_kind::method_ref:
    case constant_kind::interface_method_ref: return reference_constant;
    case constant_kind::name_and_type: return name_and_type_constant;
    default: return {};
    }
}

field_table attribute_fields(attribute_kind kind) {
    switch (kind) {
    case attribute_kind::constant_value: return constant_value;
    case attribute_kind::source_file: return source_file;
    case attribute_kind::code: return code;
    case attribute_kind::exceptions: return exceptions;
    case attribute_kind::inner_classes: return inner_classes;
    case attribute_kind::line_number_table: return line_numbers;
    case attribute_kind::local_variable_table: return local_variables;
    default: return {};
    }
}

// Null means that the kind has no table of entries directly after a count. That includes code,
// whose handlers are described by exception_table. The pointers lead to constants of this file, so
// they stay valid and are not to be freed.
const entry_table* attribute_table(attribute_kind kind) {
    switch (kind) {
    case attribute_kind::exceptions: return &thrown_exception_table;
    case attribute_kind::inner_classes: return &inner_class_table;
    case attribute_kind::line_number_table: return &line_number_table;
    case attribute_kind::local_variable_table: return &local_variable_table;
    default: return nullptr;
    }
}

} // namespace zq
