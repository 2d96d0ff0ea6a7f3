#include "support/formats/coff_samples.h"

#include "support/files.h"
#include "support/paths.h"
#include "support/tools.h"

namespace zq::test {
namespace {

std::string assembled(const std::string& source, const std::string& format) {
    const scratch_dir dir;
    run_tool({"nasm", "-f", format, "-o", dir.path("output"), source}, source_path("tests/fixtures"));
    return dir.read("output");
}

} // namespace

std::string coff_object() {
    return assembled("coff_program.asm", "coff");
}

std::string djgpp_program() {
    const scratch_dir dir;
    run_tool({"i586-pc-msdosdjgpp-ld", "--oformat=coff-go32-exe", "-o", dir.path("program"),
              dir.write("object.o", coff_object())});
    return dir.read("program");
}

std::string alpha_coff_image() {
    return assembled("alpha_coff.asm", "bin");
}

} // namespace zq::test
