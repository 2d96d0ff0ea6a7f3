#pragma once
// The bytes of small MZ and PE files, built from the sources in tests/fixtures/, and the real DLLs.

#include <cstdint>
#include <string>

namespace zq::test {

inline constexpr const char* zlib_dll = "/usr/i686-w64-mingw32/lib/zlib1.dll";
inline constexpr const char* zlib_dll_64 = "/usr/x86_64-w64-mingw32/lib/zlib1.dll";
inline constexpr const char* mingw_runtime_dir = "/usr/lib/gcc/i686-w64-mingw32/12-win32/";

std::string dos_program();

// Linked by binutils at 10000000h, with exports, imports, delay imports and resources.
std::string pe_library();
std::string dotnet_assembly();

// `code` is a list of bytes as nasm reads it. The entry point has the rva 200h.
std::string small_pe_image(std::uint16_t machine, std::size_t pointer_size, const std::string& code = "0xc3");
// An i386 image behind a DOS header that has no room for relocations, as packers leave one. The header lies at 40h.
std::string stubbed_pe_image(const std::string& code);
std::string alpha_pe_image();
std::string ia64_pe_image();

// Overwrites a little-endian field.
void patch_dword(std::string& image, std::size_t offset, std::uint32_t value);
// Points a data directory of a PE32 image elsewhere.
void patch_pe_directory(std::string& image, std::size_t index, std::uint32_t rva, std::uint32_t size);

} // namespace zq::test
