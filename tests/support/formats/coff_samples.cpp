/*
 * Builds the COFF samples anew at each call, assembling them with nasm and linking the DJGPP
 * program from the first one.
 */
#include "support/formats/coff_samples.h"

#include "support/files.h"
#include "support/formats/assembled.h"
#include "support/tools.h"

namespace zq::test {

std::string coff_object() {
    return assembled_fixture("coff_program.asm", {"-fcoff"});
}

std::string djgpp_program() {
    // Holds the linker's input and output until the program has been read.
    const scratch_dir dir;
    run_tool({"i586-pc-msdosdjgpp-ld", "--oformat=coff-go32-exe", "-o", dir.path("program"),
              dir.write("object.o", coff_object())});
    return dir.read("program");
}

std::string alpha_coff_image() {
    return assembled_fixture("alpha_coff.asm");
}

} // namespace zq::test
