/*
 * Makes executables for tests by running outside tools over fixture sources and answering the
 * bytes of the result. The DLL is linked and the .NET program compiled in scratch folders, while
 * the small images come from one assembler source that takes machine, pointer size and code as
 * defines. The two patch functions change an image in place, and the last step of linking the DLL
 * uses them.
 */
#include "support/formats/pe_samples.h"

#include "core/streams/byte_reader.h"
#include "support/files.h"
#include "support/formats/assembled.h"
#include "support/paths.h"
#include "support/tools.h"

namespace zq::test {
namespace {

constexpr std::uint32_t library_base = 0x10000000;
constexpr std::uint16_t i386_machine = 0x14c;
constexpr std::size_t delay_import_directory = 13;
constexpr std::uint32_t delay_import_directory_size = 64;

std::string fixture(const std::string& name) {
    return source_path("tests/fixtures/" + name);
}

std::string link_library() {
    const scratch_dir dir;
    // Each tool gets the prefix of the cross tools, so "ld" becomes "i686-w64-mingw32-ld", and
    // runs in the scratch folder, where the relative output names meet.
    const auto mingw = [&](std::vector<std::string> command) {
        command[0].insert(0, "i686-w64-mingw32-");
        return run_tool(command, dir.path());
    };
    mingw({"as", "-o", "code.o", fixture("pe/library.s")});
    mingw({"windres", "--preprocessor=cat", "-o", "resources.o", fixture("pe/library.rc")});
    mingw({"dlltool", "-d", fixture("pe/early.def"), "-l", "early.a"});
    // With -y dlltool writes a delay-import library, where -l above writes an ordinary import
    // library.
    mingw({"dlltool", "-d", fixture("pe/late.def"), "-y", "late.a"});
    mingw({"ld", "--shared", "--no-insert-timestamp", fmt_string("--image-base=0x%x", library_base), "-e", "_start",
           "-o", "library.dll", "code.o", "resources.o", fixture("pe/library.def"), "early.a", "late.a"});

    // The linker does not enter delay imports into the header.
    std::string image = dir.read("library.dll");
    // nm starts the line with the symbol's address in hex, and stoul stops at the blank behind it:
    // 10004000h less the base gives the rva 4000h.
    for (const std::string& symbol : split_lines(mingw({"nm", "library.dll"}))) {
        if (symbol.find("DELAY_IMPORT_DESCRIPTOR") != std::string::npos)
            patch_pe_directory(image, delay_import_directory, std::stoul(symbol, nullptr, 16) - library_base,
                               delay_import_directory_size);
    }
    return image;
}

std::string assemble_small_image(std::uint16_t machine, std::size_t pointer_size, const std::string& code,
                                 std::vector<std::string> options) {
    options.insert(options.end(),
                   {fmt_string("-DMACHINE=%d", machine), fmt_string("-DPOINTER=%d", pointer_size), "-DCODE=" + code});
    return assembled_fixture("pe/small_image.asm", std::move(options));
}

} // namespace

std::string dos_program() {
    return assembled_fixture("dos_program.asm");
}

std::string pe_library() {
    // Linked once, at the first call that succeeds. Callers get copies, which they may patch.
    static const std::string image = link_library();
    return image;
}

std::string dotnet_assembly() {
    const scratch_dir dir;
    run_tool({"mcs", "-unsafe", "-out:assembly.exe", fixture("Assembly.cs")}, dir.path());
    return dir.read("assembly.exe");
}

std::string small_pe_image(std::uint16_t machine, std::size_t pointer_size, const std::string& code) {
    return assemble_small_image(machine, pointer_size, code, {});
}

std::string stubbed_pe_image(const std::string& code) {
    return assemble_small_image(i386_machine, dword_field, code, {"-DSTUB"});
}

std::string alpha_pe_image() {
    // bsr ra, +4; ret; addq a0, a1, v0; ret
    return small_pe_image(0x184, dword_field, "1,0,0x40,0xd3, 1,0x80,0xfa,0x6b, 0,4,0x11,0x42, 1,0x80,0xfa,0x6b");
}

std::string ia64_pe_image() {
    // nop.m; nop.i; br.ret b0
    return small_pe_image(0x200, qword_field, "0x11,0,0,0,1,0,0,0,0,2,0,0x80,8,0,0x84,0");
}

void patch_dword(std::string& image, std::size_t offset, std::uint32_t value) {
    // The lowest byte goes first: 12345678h is stored as 78 56 34 12. An offset past the end makes
    // at() throw.
    for (std::size_t i = 0; i < dword_field; ++i)
        image.at(offset + i) = static_cast<char>(value >> (bits_per_byte * i));
}

void patch_pe_directory(std::string& image, std::size_t index, std::uint32_t rva, std::uint32_t size) {
    // An image that doesn't start with "MZ" is taken to have its PE header at 0.
    const std::size_t header =
        image.starts_with("MZ") ? byte_reader(bytes_of(image), byte_order::little_endian, 0x3c).u32() : 0;
    // In PE32 the directories follow 4 bytes of signature, 20 of file header and 96 of optional
    // header, so entry 13 lies 120 + 104 = 224 bytes from the header's start.
    const std::size_t entry = header + 120 + 8 * index;
    patch_dword(image, entry, rva);
    patch_dword(image, entry + dword_field, size);
}

} // namespace zq::test
