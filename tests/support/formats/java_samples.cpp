/*
 * Compiles fixtures with javac, or assembles a class file piece by piece. The builder collects
 * constants and methods as finished byte strings, and `bytes` joins them behind a header. Making
 * an attribute also adds its name to the constants, so all pieces must be made before `bytes` is
 * called.
 */
#include "support/formats/java_samples.h"

#include "core/format.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/tools.h"

namespace zq::test {
namespace {

constexpr std::uint16_t public_flag = 1;

byte_vector to_bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return all;
}

std::string counted(const std::vector<std::string>& pieces) {
    // The count takes two bytes, so an empty list gives two zero bytes, which is how an empty
    // table is written.
    return class_builder::u16(pieces.size()) + joined(pieces);
}

} // namespace

byte_vector compiled_class(std::string_view name) {
    const scratch_dir dir;
    run_tool({"javac", "-J-XX:TieredStopAtLevel=1", "-g", "--release", "8", "-d", dir.path(),
              source_path(fmt_string("tests/fixtures/%s.java", name))});
    return to_bytes(dir.read(fmt_string("%s.class", name)));
}

class_builder::class_builder() {
    // A class entry refers to its name by index, so the name is added first: the names get 1 and
    // 3, the classes 2 and 4.
    this_class_ = add_constant('\x07' + u16(add_utf8("a/B")));
    super_class = add_constant('\x07' + u16(add_utf8("java/lang/Object")));
}

std::string class_builder::u16(std::size_t value) {
    // High byte first, as class files want it: 0x1234 gives 12 34. Higher bits are dropped.
    return {static_cast<char>(value >> 8U), static_cast<char>(value)};
}

std::string class_builder::u32(std::size_t value) {
    return u16(value >> 16U) + u16(value);
}

std::uint16_t class_builder::add_constant(std::string_view entry) {
    constants_.emplace_back(entry);
    // Constants are numbered from 1, so the size after adding is the new entry's index.
    return static_cast<std::uint16_t>(constants_.size());
}

std::uint16_t class_builder::add_utf8(std::string_view text) {
    return add_constant('\x01' + u16(text.size()) + std::string(text));
}

std::string class_builder::attribute(std::string_view name, std::string_view body) {
    return u16(add_utf8(name)) + u32(body.size()) + std::string(body);
}

std::string class_builder::code_attribute(std::string_view bytecode, const std::vector<std::string>& attributes) {
    // The greatest stack depth and the number of local variables, one each, which the bytecode has
    // to keep to.
    const std::string limits = u16(1) + u16(1);
    // The empty list is the exception table.
    return attribute("Code", limits + u32(bytecode.size()) + std::string(bytecode) + counted({}) + counted(attributes));
}

void class_builder::add_method(std::uint16_t name, std::uint16_t descriptor,
                               const std::vector<std::string>& attributes) {
    methods_.push_back(u16(public_flag) + u16(name) + u16(descriptor) + counted(attributes));
}

byte_vector class_builder::bytes() const {
    // Version 52 is Java 8. The format stores the number of constants plus one: the constructor's
    // four alone give 5.
    const std::string header = "\xca\xfe\xba\xbe" + u16(0) + u16(52) + u16(constants_.size() + 1);
    const std::string none = counted({});
    // The empty tables are, in order, interfaces, fields and the attributes of the class.
    return to_bytes(joined({header, joined(constants_), u16(public_flag), u16(this_class_), u16(super_class), none,
                            none, counted(methods_), none}));
}

} // namespace zq::test
