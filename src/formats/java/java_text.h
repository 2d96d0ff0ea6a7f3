#pragma once
// Descriptors, access flags and constants as Java-like text. What comes from the file is escaped in every answer.

#include "formats/java/java_shared.h"

namespace zq {

inline constexpr std::size_t max_java_text = 1024;
inline constexpr std::uint16_t java_interface_flag = 0x0200;

// A name from the pool, without control characters and cut to `limit`.
std::string java_shown_name(std::string_view name, std::size_t limit = max_java_text);

// The part behind the last '/', not escaped.
std::string_view java_simple_name(std::string_view name);

// Takes the first type off the front of the descriptor: "[Ljava/lang/String;" gives "String[]".
std::string java_type_text(std::string_view& descriptor);

// Each word is followed by a blank: "public static ".
std::string java_access_flags_text(std::uint16_t flags);

// "public static void Foo::main(String[])"
std::string java_method_signature_text(std::string_view class_name, name_and_type method, std::uint16_t access_flags);

// As the operand of an instruction: "<int count>".
std::string java_constant_text(const class_file& parsed, std::uint16_t index);

} // namespace zq
