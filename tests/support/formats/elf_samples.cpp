/*
 * Builds the ELF samples by assembling a fixture and, for programs, passing the object's bytes
 * through a linker in a scratch folder.
 */
#include "support/formats/elf_samples.h"

#include "support/files.h"
#include "support/formats/assembled.h"
#include "support/paths.h"
#include "support/tools.h"

namespace zq::test {
namespace {

// With -N the sections are not padded to pages, which keeps the files small.
std::string linked(const std::string& object, std::vector<std::string> linker) {
    const scratch_dir dir;
    // These follow the caller's arguments, so `linker` must begin with the name of the tool to
    // run.
    linker.insert(linker.end(), {"-N", "-o", dir.path("program"), dir.write("object", object)});
    run_tool(linker);
    return dir.read("program");
}

} // namespace

std::string elf32_object() {
    return assembled_fixture("elf_program.asm", {"-felf32"});
}

std::string elf32_calling_object() {
    return assembled_fixture("elf_calls.asm", {"-felf32"});
}

std::string elf32_linked(const std::string& object, std::vector<std::string> options) {
    // The tool's name has to come first: {"-Ttext=0x8048100"} becomes ld -m elf_i386
    // -Ttext=0x8048100, to which `linked` adds the rest.
    options.insert(options.begin(), {"ld", "-m", "elf_i386"});
    return linked(object, std::move(options));
}

std::string elf32_program() {
    return elf32_linked(elf32_object(), {"-Ttext=0x8048100"});
}

std::string elf64_program() {
    return linked(assembled_fixture("elf_program.asm", {"-felf64"}), {"ld", "-m", "elf_x86_64"});
}

std::string ia64_program() {
    const scratch_dir dir;
    // nasm knows no IA-64, so the GNU assembler for that processor makes this object.
    run_tool({"ia64-linux-gnu-as", "-o", dir.path("object"), source_path("tests/fixtures/ia64_program.s")});
    return linked(dir.read("object"), {"ia64-linux-gnu-ld", "-Ttext=0x4000000000001000"});
}

} // namespace zq::test
