#pragma once
// The bytes of small NE and LE files, built from the sources in tests/fixtures/.

#include <string>

namespace zq::test {

std::string ne_program();
std::string le_program();
std::string vxd_driver();

} // namespace zq::test
