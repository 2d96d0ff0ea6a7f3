/*
 * Assembles each NE or LE sample at its first use and answers copies of the kept bytes afterwards.
 */
#include "support/formats/ne_le_samples.h"

#include "support/formats/assembled.h"

namespace zq::test {

std::string ne_program() {
    static const std::string bytes = assembled_fixture("ne_program.asm");
    return bytes;
}

std::string le_program() {
    static const std::string bytes = assembled_fixture("le_program.asm");
    return bytes;
}

std::string vxd_driver() {
    // The source of `le_program`, with VXD defined.
    static const std::string bytes = assembled_fixture("le_program.asm", {"-DVXD"});
    return bytes;
}

} // namespace zq::test
