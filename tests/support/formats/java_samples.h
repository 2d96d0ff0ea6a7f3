#pragma once
// Class files: compiled from the fixture sources, and put together by hand where no compiler would write them.

#include "core/bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

// tests/fixtures/NAME.java as javac compiles it for Java 8, with debugging tables.
byte_vector compiled_class(std::string_view name);

// The class a/B. All pieces are strings of bytes.
class class_builder {
public:
    class_builder();

    static std::string u16(std::size_t value);
    static std::string u32(std::size_t value);

    // Both answer the new entry's index. `entry` begins with its tag.
    std::uint16_t add_constant(std::string_view entry);
    std::uint16_t add_utf8(std::string_view text);

    std::string attribute(std::string_view name, std::string_view body);
    std::string code_attribute(std::string_view bytecode, const std::vector<std::string>& attributes = {});
    void add_method(std::uint16_t name, std::uint16_t descriptor, const std::vector<std::string>& attributes);

    byte_vector bytes() const;

    std::uint16_t super_class = 0;

private:
    std::vector<std::string> constants_;
    std::vector<std::string> methods_;
    std::uint16_t this_class_ = 0;
};

} // namespace zq::test
