/*
 * Holds a fixed table of samples, each with a function that makes its bytes, and finds them by
 * name. The content is built on first request and kept in a map that all samples share;
 * build_all_samples fills that map ahead of use.
 */
#include "harness/samples.h"

#include "support/files.h"
#include "support/formats/coff_samples.h"
#include "support/formats/elf_samples.h"
#include "support/formats/java_samples.h"
#include "support/formats/ne_le_samples.h"
#include "support/formats/pe_samples.h"

#include <algorithm>
#include <map>

namespace zq::fuzz {
namespace {

std::string plain_bytes() {
    constexpr std::size_t size = 700;
    // The string copies the bytes, since text_of only views them and the random bytes are gone
    // after this statement.
    return std::string(text_of(test::random_bytes(size)));
}

// Packs in what a highlighter can trip over: a continued macro, a comment across a CRLF, an
// escaped quote, exponent, hex and octal numbers, and no newline at the end.
std::string c_source() {
    return "#include <stdio.h>\n#define TWICE(x) \\\n\t((x) * 2)\n\n/* two\r\n lines */\n"
           "int main(void) { // a remark\n\tchar c = '\\'';\n\treturn printf(\"%f\\n\", 1.5e3 + 0x1fUL + 017);\n}";
}

// Has a comment over two lines, quoted and bare attributes, named and numeric entities, and an
// html element left open.
std::string html_page() {
    return "<!DOCTYPE html>\n<html><!-- a\nremark -->\n<body bgcolor=\"#fff\" id=a>\n\t&lt;text&#62;<br/>\n</body>\n";
}

// Those of one format stand together.
constexpr sample samples[] = {
    {"", "data", plain_bytes},
    {"", "text.c", c_source},
    {"", "page.html", html_page},
    {"elf", "elf32.o", test::elf32_object},
    {"elf", "elf32", test::elf32_program},
    {"elf", "elf64", test::elf64_program},
    {"elf", "elf-ia64", test::ia64_program},
    {"coff", "coff.o", test::coff_object},
    {"coff", "djgpp.exe", test::djgpp_program},
    {"coff", "coff-alpha", test::alpha_coff_image},
    {"mz", "dos.exe", test::dos_program},
    {"pe", "library.dll", test::pe_library},
    {"pe", "assembly.exe", test::dotnet_assembly},
    {"pe", "alpha.exe", test::alpha_pe_image},
    {"pe", "ia64.exe", test::ia64_pe_image},
    {"ne", "ne.exe", test::ne_program},
    {"le", "le.exe", test::le_program},
    {"le", "driver.vxd", test::vxd_driver},
    {"class", "Shape.class", [] { return std::string(text_of(test::compiled_class("Shape"))); }},
    {"class", "Bytecodes.class", [] { return std::string(text_of(test::compiled_class("Bytecodes"))); }},
};

} // namespace

const std::string& sample::content() const {
    // Keyed by name, so names in the table must be unique. A map's entries stay put when others
    // are added, which keeps the returned references good.
    static std::map<std::string_view, std::string> built;
    const auto [entry, is_new] = built.try_emplace(name);
    if (is_new)
        entry->second = build();
    return entry->second;
}

std::span<const sample> all_samples() {
    return samples;
}

const sample* find_sample(std::string_view name) {
    const sample* found = std::ranges::find(samples, name, &sample::name);
    return found == std::end(samples) ? nullptr : found;
}

// The name must be one from the table, as the result of find_sample is used directly.
const std::string& sample_content(std::string_view name) {
    return find_sample(name)->content();
}

void build_all_samples() {
    for (const sample& each : samples)
        each.content();
}

} // namespace zq::fuzz
