#pragma once
// The bytes of small ELF files, built from the sources in tests/fixtures/.

#include <string>
#include <vector>

namespace zq::test {

std::string elf32_object();
std::string elf32_calling_object(); // with relocations between its sections
std::string elf32_linked(const std::string& object, std::vector<std::string> options);
std::string elf32_program();
std::string elf64_program(); // x86-64
std::string ia64_program();

} // namespace zq::test
