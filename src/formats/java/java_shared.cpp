/*
 * Turns a class file into a record of its structures, reading strictly in file order, since
 * nothing in the file says where a later part begins. The constant pool comes first because
 * attributes are recognised by names that lie in it. A failure up to the super class rejects the
 * file, while later lists simply end where the data does. A second pass then reopens the Code
 * attributes, to give the methods their places and sections.
 */
#include "formats/java/java_shared.h"

#include "core/strings.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::uint32_t class_magic = 0xcafebabe;
constexpr file_offset versions_size = 4;
constexpr file_offset code_limits_size = 4; // max stack and max locals
constexpr file_offset member_header_size = 8;

// Thousands of members can share one text, and each must cost little.
constexpr file_offset max_pool_text = 4096;

struct attribute_row {
    std::string_view name;
    attribute_kind kind;
};

// The match is on the exact text of the name. An attribute that is not listed here stays `other`,
// and still has its offset and length.
constexpr attribute_row attribute_kinds[]{
    {"ConstantValue", attribute_kind::constant_value},
    {"Code", attribute_kind::code},
    {"Exceptions", attribute_kind::exceptions},
    {"InnerClasses", attribute_kind::inner_classes},
    {"Synthetic", attribute_kind::synthetic},
    {"SourceFile", attribute_kind::source_file},
    {"LineNumberTable", attribute_kind::line_number_table},
    {"LocalVariableTable", attribute_kind::local_variable_table},
    {"Deprecated", attribute_kind::deprecated},
};

// For sizes the file claims but may not hold: a claim of 100 bytes with 40 left gives a slice of
// 40.
byte_reader slice_up_to(byte_reader& in, file_offset size) {
    return in.slice(std::min(size, in.remaining()));
}

std::optional<class_constant> read_constant(byte_reader& in) {
    class_constant constant;
    constant.offset = in.position();
    constant.kind = static_cast<constant_kind>(in.u8());
    switch (constant.kind) {
    case constant_kind::utf8: {
        // The slice moves the reader past the whole text, however little of it is kept. Of 5000
        // bytes the first 4096 are stored, and the next constant is still found behind all 5000.
        byte_reader text = in.slice(in.u16());
        constant.text = text.text(std::min(text.remaining(), max_pool_text));
        return constant;
    }
    case constant_kind::integer:
    // A float is kept as its raw bits, to be reinterpreted where it is shown.
    case constant_kind::single_float: constant.first = in.u32(); return constant;
    case constant_kind::long_integer:
    case constant_kind::double_float:
        // Big-endian order puts the high half in `first`.
        constant.first = in.u32();
        constant.second = in.u32();
        return constant;
    case constant_kind::class_name:
    case constant_kind::string: constant.first = in.u16(); return constant;
    case constant_kind::field_ref:
    case constant_kind::method_ref:
    case constant_kind::interface_method_ref:
    case constant_kind::name_and_type:
        constant.first = in.u16();
        constant.second = in.u16();
        return constant;
    // The size of an unknown kind is not known either, so nothing behind it could be found. A tag
    // of 0 ends here too, which leaves `none` to the placeholders alone.
    default: return std::nullopt;
    }
}

bool read_constant_pool(byte_reader& in, std::vector<class_constant>& pool) {
    // The count is one more than the highest index: 3 stands for the entries 1 and 2. With 0 or 1
    // the pool has just its placeholder.
    const std::size_t count = in.u16();
    // Fills index 0, so that the indexes in the file can be used on the vector unchanged.
    pool.emplace_back();
    while (pool.size() < count) {
        std::optional<class_constant> constant = read_constant(in);
        if (!constant)
            return false;
        const constant_kind kind = pool.emplace_back(std::move(*constant)).kind;
        // A long or a double takes two indexes: one at 5 puts the next entry at 7. If it is the
        // last entry, the pool grows one past the count, which the loop's `<` allows for.
        if (kind == constant_kind::long_integer || kind == constant_kind::double_float)
            pool.emplace_back();
    }
    return true;
}

// Reads up to the interfaces. False for what is no class file.
bool read_class_header(byte_reader& in, class_file& parsed) {
    // Everything up to the super class has to be present, so running out of data here means that
    // the file is not accepted.
    try {
        if (in.u32() != class_magic)
            return false;
        in.skip(versions_size);
        if (!read_constant_pool(in, parsed.constant_pool))
            return false;
        parsed.pool_end_offset = in.position();
        parsed.access_flags = in.u16();
        parsed.this_class = in.u16();
        parsed.super_class = in.u16();
    } catch (const truncated_data&) {
        return false;
    }
    // The magic alone is not enough: both indexes must lead through a class entry to a text.
    return java_class_name_at(parsed, parsed.this_class) != java_unknown_text &&
           java_class_name_at(parsed, parsed.super_class) != java_unknown_text;
}

// `read_item` needs `item_size` bytes. Behind a list that is cut short, the reader is at its end.
template <class Read> auto read_list(byte_reader& in, file_offset item_size, Read read_item) {
    counted_list<decltype(read_item())> list;
    if (in.remaining() < word_field)
        return list;
    // Set as soon as there is room for a count, even if it is 0. That is how an empty list differs
    // from one the data never reached.
    list.offset = in.position();
    const std::size_t count = in.u16();
    // Room for a whole item is checked before each read, so a large count costs nothing beyond the
    // data that is there.
    while (list.items.size() < count && in.remaining() >= item_size)
        list.items.push_back(read_item());
    // Uses up the leftover bytes, which the next list would otherwise take for its count. Without
    // them it finds no room, and has no offset.
    if (list.items.size() < count)
        in.skip(in.remaining());
    return list;
}

counted_list<class_member> read_members(const class_file& parsed, byte_reader& in) {
    return read_list(in, member_header_size, [&] {
        // Braced initialisers are evaluated from left to right, so these must stay in the order of
        // the file. The 8 bytes checked beforehand include the attribute count.
        return class_member{.offset = in.position(),
                            .access_flags = in.u16(),
                            .name_index = in.u16(),
                            .descriptor_index = in.u16(),
                            .attributes = read_attributes(parsed, in)};
    });
}

// A method without bytecode gets a section of size 1 with no bytes from the file, so that it still
// has an address of its own.
void add_method(zq_class_shared& shared, std::size_t index, file_offset offset, file_offset code_size) {
    shared.methods.push_back({index, offset});
    shared.sections.add({.name = {},
                         .start = {address_kind::flat32, offset},
                         .size = std::max<file_offset>(code_size, 1),
                         .offset = offset,
                         .file_size = code_size,
                         .writable = true,
                         .code = true});
}

// Catches truncated_data itself, so that one damaged method loses its bytecode and the rest of the
// class is kept. Empty bytecode counts as none.
std::optional<byte_reader> bytecode_of(const class_attribute& attribute, zq_streamfile& file) {
    if (attribute.kind != attribute_kind::code)
        return std::nullopt;
    try {
        byte_reader body = attribute.body(file);
        const byte_reader code = read_bytecode(body);
        return code.at_end() ? std::nullopt : std::optional(code);
    } catch (const truncated_data&) {
        return std::nullopt;
    }
}

void place_methods(zq_class_shared& shared, zq_streamfile& file) {
    const std::vector<class_member>& methods = shared.parsed.methods.items;
    for (std::size_t index = 0; index < methods.size(); ++index) {
        const std::size_t placed = shared.methods.size();
        // Moves over each attribute to the end of the method: a member at 0x100 with one attribute
        // of 2 bytes ends at 0x100 + 8 + 6 + 2 = 0x110. Methods follow each other in the file, so
        // the places come out in ascending order.
        file_offset end = methods[index].offset + member_header_size;
        for (const class_attribute& attribute : methods[index].attributes.items) {
            if (const std::optional<byte_reader> code = bytecode_of(attribute, file))
                add_method(shared, index, code->position(), code->remaining());
            end += class_attribute::header_size + attribute.length;
        }
        // True when no attribute gave any bytecode.
        if (shared.methods.size() == placed)
            add_method(shared, index, end, 0);
    }
}

} // namespace

const class_constant* class_file::constant(std::uint32_t index, constant_kind kind) const {
    return index < constant_pool.size() && constant_pool[index].kind == kind ? &constant_pool[index] : nullptr;
}

std::string_view java_utf8_at(const class_file& parsed, std::uint32_t index) {
    const class_constant* const constant = parsed.constant(index, constant_kind::utf8);
    return constant ? constant->text : java_unknown_text;
}

// Takes two steps: the class entry holds the index of a utf8 entry, and that one has the text. If
// either has the wrong kind or is out of range, the answer is java_unknown_text.
std::string_view java_class_name_at(const class_file& parsed, std::uint32_t index) {
    const class_constant* const constant = parsed.constant(index, constant_kind::class_name);
    return constant ? java_utf8_at(parsed, constant->first) : java_unknown_text;
}

name_and_type java_name_and_type_at(const class_file& parsed, std::uint32_t index) {
    if (const class_constant* const constant = parsed.constant(index, constant_kind::name_and_type))
        return {java_utf8_at(parsed, constant->first), java_utf8_at(parsed, constant->second)};
    return {java_unknown_text, java_unknown_text};
}

counted_list<class_attribute> read_attributes(const class_file& parsed, byte_reader& in) {
    return read_list(in, class_attribute::header_size, [&] {
        class_attribute attribute;
        attribute.offset = in.position();
        attribute.name_index = in.u16();
        // Skips the body and keeps the size that was really there, so an attribute never reaches
        // past the reader it came from.
        attribute.length = slice_up_to(in, in.u32()).remaining();
        const auto* row =
            std::ranges::find(attribute_kinds, java_utf8_at(parsed, attribute.name_index), &attribute_row::name);
        if (row != std::end(attribute_kinds))
            attribute.kind = row->kind;
        return attribute;
    });
}

// Leaves `body` behind the bytecode, at the count of the exception table. A length that is too
// large is cut to the rest of the body, which is then at its end.
byte_reader read_bytecode(byte_reader& body) {
    body.skip(code_limits_size);
    return slice_up_to(body, body.u32());
}

std::optional<zq_class_shared> read_class_file(zq_streamfile& file) {
    zq_class_shared shared;
    class_file& parsed = shared.parsed;
    byte_reader in(file, java_byte_order);
    if (!read_class_header(in, parsed))
        return std::nullopt;
    // From here on nothing runs out of data, because read_list checks the room for each item and
    // attribute bodies are cut to fit. That is why no exception is caught here.
    parsed.interfaces = read_list(in, word_field, [&] { return in.u16(); });
    parsed.fields = read_members(parsed, in);
    parsed.methods = read_members(parsed, in);
    parsed.attributes = read_attributes(parsed, in);
    place_methods(shared, file);
    return shared;
}

} // namespace zq
