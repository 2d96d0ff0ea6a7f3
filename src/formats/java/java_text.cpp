/*
 * Writes names, types, signatures and constants from a class file as short text. Descriptors are
 * read by taking characters off the front of a view, so one call of java_type_text leaves the view
 * at the next type, and a parameter list is that call repeated. Names can be long and descriptors
 * malformed, so the loops stop at max_java_text and an absent type becomes java_unknown_text.
 */
#include "formats/java/java_text.h"

#include "core/escape.h"
#include "core/format.h"
#include "core/strings.h"

#include <algorithm>
#include <bit>

namespace zq {
namespace {

constexpr std::size_t max_string_constant = 255;
constexpr std::string_view constructor_name = "<init>";

constexpr text_table_row primitive_types[]{
    {'B', "byte"}, {'C', "char"},  {'D', "double"}, {'F', "float"},   {'I', "int"},
    {'J', "long"}, {'S', "short"}, {'V', "void"},   {'Z', "boolean"},
};

struct access_word {
    std::uint16_t flag;
    std::string_view text;
};

constexpr access_word access_words[]{
    {0x0001, "public "}, {0x0002, "private "}, {0x0004, "protected "}, {0x0008, "static "},
    {0x0010, "final "},  {0x0100, "native "},  {0x0400, "abstract "},
};

// Cuts twice: first so that no more than `limit` characters are escaped, then again because
// escapes make the text longer.
std::string escape_and_cut(std::string_view text, std::size_t limit, std::string_view extra = {}) {
    return escape_c_string(text.substr(0, limit), extra, high_bytes::keep).substr(0, limit);
}

// Takes up to `count` characters off the front.
std::string_view take(std::string_view& text, std::size_t count) {
    // A count of npos, as from a search that found nothing, takes all that is left.
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

// Takes at least one character unless the descriptor is empty, which parameters_text needs in
// order to come to an end.
std::string element_type_text(std::string_view& descriptor) {
    const std::string_view letter = take(descriptor, 1);
    if (letter.empty())
        return std::string(java_unknown_text);
    if (letter == "L") {
        // Without a ';' the name is the whole rest, and the take behind it gets nothing.
        const std::string_view name = take(descriptor, descriptor.find(';'));
        take(descriptor, 1);
        return java_shown_name(java_simple_name(name));
    }
    if (const char* primitive = lookup_text(letter.front(), primitive_types))
        return primitive;
    return java_shown_name(letter);
}

// "ILjava/lang/String;[J" gives "int, String, long[]". The size is checked before each type is
// added, so the text can end up somewhat over the limit, and the caller cuts it.
std::string parameters_text(std::string_view descriptors) {
    std::string text;
    for (const char* between = ""; !descriptors.empty() && text.size() < max_java_text; between = ", ")
        text += between + java_type_text(descriptors);
    return text;
}

// The index must be inside the pool; java_constant_text checks that.
std::string constant_value_text(const class_file& parsed, std::uint16_t index) {
    const class_constant& constant = parsed.constant_pool[index];
    switch (constant.kind) {
    case constant_kind::integer: return fmt_string("0x%x", constant.first);
    case constant_kind::single_float: return fmt_string("%f", std::bit_cast<float>(constant.first));
    case constant_kind::long_integer: return "long";
    case constant_kind::double_float: return "double";
    // Passes the constant's own index, since java_class_name_at follows the entry to its text
    // itself.
    case constant_kind::class_name: return java_shown_name(java_simple_name(java_class_name_at(parsed, index)));
    case constant_kind::string:
        return '"' + escape_and_cut(java_utf8_at(parsed, constant.first), max_string_constant, "\"") + '"';
    case constant_kind::field_ref: {
        // A copy that can change, because java_type_text moves the front of the descriptor.
        name_and_type field = java_name_and_type_at(parsed, constant.second);
        return fmt_cut(max_java_text, "%s %s", java_type_text(field.descriptor), java_shown_name(field.name));
    }
    case constant_kind::method_ref:
    case constant_kind::interface_method_ref:
        // A reference to a method does not carry its access flags, hence the 0.
        return java_method_signature_text(java_class_name_at(parsed, constant.first),
                                          java_name_and_type_at(parsed, constant.second), 0);
    default: return std::string(java_unknown_text);
    }
}

} // namespace

std::string java_shown_name(std::string_view name, std::size_t limit) {
    return escape_and_cut(name, limit);
}

std::string_view java_simple_name(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == name.npos ? name : name.substr(slash + 1);
}

// The brackets come first in a descriptor and last in the text, so they are counted before the
// element is read: "[[I" gives "int[][]", and a bare "[" gives "?[]".
std::string java_type_text(std::string_view& descriptor) {
    const std::size_t dimensions = take(descriptor, descriptor.find_first_not_of('[')).size();
    std::string text = element_type_text(descriptor);
    for (std::size_t i = 0; i < dimensions && text.size() < max_java_text; ++i)
        text += "[]";
    return text;
}

// The words come in the order of the table, and flags without a row are left out: 0x0019 gives
// "public static final ".
std::string java_access_flags_text(std::uint16_t flags) {
    std::string text;
    for (const access_word& word : access_words) {
        if (flags & word.flag)
            text += word.text;
    }
    return text;
}

std::string java_method_signature_text(std::string_view class_name, name_and_type method, std::uint16_t access_flags) {
    const std::string access = java_access_flags_text(access_flags);
    const std::string name = java_shown_name(java_simple_name(method.name));
    const std::size_t closing = method.descriptor.find(')');
    // Without a parameter list in parentheses, only the flags and the name are shown.
    if (!method.descriptor.starts_with('(') || closing == std::string_view::npos)
        return fmt_cut(max_java_text, "%s%s", access, name);

    const std::string owner = java_shown_name(java_simple_name(class_name));
    std::string_view result = method.descriptor.substr(closing + 1);
    // A constructor is shown under the name of its class: "<init>" with "(I[J)V" in a/Foo gives
    // "void Foo::Foo(int, long[])". There ')' is at 4, so the parameters are the 3 characters from
    // 1 on.
    return fmt_cut(max_java_text, "%s%s %s::%s(%s)", access, java_type_text(result), owner,
                   name == constructor_name ? owner : name, parameters_text(method.descriptor.substr(1, closing - 1)));
}

std::string java_constant_text(const class_file& parsed, std::uint16_t index) {
    // The index is an operand from the bytecode and may lie outside the pool, which gives "<?>".
    if (index >= parsed.constant_pool.size())
        return fmt_string("<%s>", java_unknown_text);
    return fmt_string("<%s>", constant_value_text(parsed, index));
}

} // namespace zq
