#pragma once
// The parser of Java class files. Every number in one is big-endian.

#include "core/streams/byte_reader.h"
#include "formats/common/section_map.h"

#include <optional>
#include <string>
#include <vector>

namespace zq {

inline constexpr byte_order java_byte_order = byte_order::big_endian;

// Stands for whatever an index fails to name.
inline constexpr std::string_view java_unknown_text = "?";

enum class constant_kind : std::uint8_t {
    none = 0, // index 0, and the index behind a long or a double
    utf8 = 1,
    integer = 3,
    single_float = 4,
    long_integer = 5,
    double_float = 6,
    class_name = 7,
    string = 8,
    field_ref = 9,
    method_ref = 10,
    interface_method_ref = 11,
    name_and_type = 12,
};

struct class_constant {
    file_offset offset = 0;
    constant_kind kind = constant_kind::none;
    std::uint32_t first = 0; // the numbers behind the tag: values, or indexes into the pool
    std::uint32_t second = 0;
    std::string text; // of a utf8 entry, cut to a length that no name reaches
};

enum class attribute_kind : std::uint8_t {
    other,
    constant_value,
    code,
    exceptions,
    inner_classes,
    synthetic,
    source_file,
    line_number_table,
    local_variable_table,
    deprecated,
};

struct class_attribute {
    static constexpr file_offset header_size = 6;

    file_offset offset = 0;
    attribute_kind kind = attribute_kind::other;
    std::uint16_t name_index = 0;
    file_offset length = 0; // no more than the file, or the attribute around it, has room for

    // Ends with the attribute.
    byte_reader body(zq_streamfile& file) const {
        return byte_reader(file, java_byte_order, offset + header_size).slice(length);
    }
};

// A count and the items behind it, as many of them as are there. No offset: the data ends before the count.
template <class Item> struct counted_list {
    std::optional<file_offset> offset;
    std::vector<Item> items;
};

// A field or a method.
struct class_member {
    file_offset offset = 0;
    std::uint16_t access_flags = 0;
    std::uint16_t name_index = 0;
    std::uint16_t descriptor_index = 0;
    counted_list<class_attribute> attributes;
};

struct class_file {
    std::vector<class_constant> constant_pool; // by index
    file_offset pool_end_offset = 0;
    std::uint16_t access_flags = 0;
    std::uint16_t this_class = 0;
    std::uint16_t super_class = 0;
    counted_list<std::uint16_t> interfaces;
    counted_list<class_member> fields;
    counted_list<class_member> methods;
    counted_list<class_attribute> attributes;

    // Null unless the index names an entry of that kind.
    const class_constant* constant(std::uint32_t index, constant_kind kind) const;
};

// The texts belong to the pool, and are as the file has them.
std::string_view java_utf8_at(const class_file& parsed, std::uint32_t index);
std::string_view java_class_name_at(const class_file& parsed, std::uint32_t index);

struct name_and_type {
    std::string_view name;
    std::string_view descriptor;
};
name_and_type java_name_and_type_at(const class_file& parsed, std::uint32_t index);

// Where a method stands in the image. One without bytecode has the byte behind it as its place.
struct ClassMethod {
    std::size_t index = 0; // among the class's methods
    file_offset code_offset = 0;
};

struct zq_class_shared {
    class_file parsed;
    std::vector<ClassMethod> methods; // by ascending offset
    section_map sections;             // one for each of them; an address is a file offset
};

// Nothing without the magic, with an unknown kind of constant, or when the class or its super class has no name. Of a
// file that is cut short behind those, the record has what is there.
std::optional<zq_class_shared> read_class_file(zq_streamfile& file);

// Reads a count and the headers of that many attributes, up to the end of the reader.
counted_list<class_attribute> read_attributes(const class_file& parsed, byte_reader& in);

// Reads the start of a Code attribute's body, and gives the bytecode. Throws truncated_data.
byte_reader read_bytecode(byte_reader& body);

} // namespace zq
