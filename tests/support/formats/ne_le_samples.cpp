#include "support/formats/ne_le_samples.h"

#include "support/analyser/flat_analyser.h"
#include "support/files.h"
#include "support/paths.h"

namespace zq::test {
namespace {

std::string assembled(const std::string& fixture, const std::string& definitions = {}) {
    return std::string(text_of(assemble(definitions + read_file(source_path("tests/fixtures/" + fixture)))));
}

} // namespace

std::string ne_program() {
    static const std::string bytes = assembled("ne_program.asm");
    return bytes;
}

std::string le_program() {
    static const std::string bytes = assembled("le_program.asm");
    return bytes;
}

std::string vxd_driver() {
    static const std::string bytes = assembled("le_program.asm", "%define VXD\n");
    return bytes;
}

} // namespace zq::test
