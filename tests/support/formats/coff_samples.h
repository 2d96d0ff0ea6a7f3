#pragma once
// The bytes of small COFF files, built from the sources in tests/fixtures/.

#include <string>

namespace zq::test {

std::string coff_object();
std::string djgpp_program(); // behind an "MZ" stub
std::string alpha_coff_image();

} // namespace zq::test
