/*
 * Gives names to the numeric codes of ELF headers, sections, segments, symbols and i386
 * relocations, as rows of a number and a text. The two flag tables are keyed by bit number, the
 * others by the whole value. A number without a row is left to the code that looks it up:
 * named_column, for one, then shows a question mark and the number.
 */
#pragma once
// What the numbers in an ELF file are called.

#include "core/strings.h"

namespace zq {

// clang-format off
inline constexpr text_table_row elf_classes[] = {
    {0, "invalid class type"},
    {1, "32-bit objects"},
    {2, "64-bit objects"},
};

// LSB puts the least significant byte first, so 0x0102 is stored as 02 01, and MSB stores it as 01
// 02.
inline constexpr text_table_row elf_data_encodings[] = {
    {0, "invalid data encoding"},
    {1, "LSB encoding"},
    {2, "MSB encoding"},
};

inline constexpr text_table_row elf_os_abis[] = {
    {0, "System V"},
    {1, "HP-UX"},
    {2, "NetBSD"},
    {3, "Linux"},
    {4, "GNU/Hurd"},
    {5, "86Open common IA32 ABI"},
    {6, "Solaris"},
    {7, "Monterey"},
    {8, "IRIX"},
    {9, "FreeBSD"},
    {10, "TRU64 UNIX"},
    {11, "Novell Modesto"},
    {12, "OpenBSD"},
    {0x61, "ARM"},
    {0xff, "standalone"},
};

inline constexpr text_table_row elf_file_types[] = {
    {0, "no file type"},
    {1, "relocatable file"},
    {2, "executable file"},
    {3, "shared object file"},
    {4, "core file"},
};

// The numbers have gaps, such as 11 to 14 and 22 to 35, so a row must be found by its number and
// not by its place: 15 is in the twelfth row.
inline constexpr text_table_row elf_machines[] = {
    {0, "no machine"},
    {1, "AT&T WE32100"},
    {2, "SPARC"},
    {3, "Intel 80386"},
    {4, "Motorola 68000"},
    {5, "Motorola 88000"},
    {6, "Intel 80486"},
    {7, "Intel 80860"},
    {8, "MIPS R3000 big-endian"},
    {9, "IBM System/370"},
    {10, "MIPS R4000 big-endian"},
    {15, "HPPA"},
    {17, "Fujitsu VPP500"},
    {18, "Sun's \"v8plus\""},
    {19, "Intel 80960"},
    {20, "PowerPC"},
    {21, "64-bit PowerPC"},
    {36, "NEC V800 series"},
    {37, "Fujitsu FR20"},
    {38, "TRW RH32"},
    {39, "Motorola M*Core"},
    {40, "ARM"},
    {41, "Digital Alpha"},
    {42, "Hitachi SH"},
    {43, "SPARC v9 64-bit"},
    {44, "Siemens Tricore embedded processor"},
    {45, "Argonaut RISC Core, Argonaut Technologies Inc."},
    {46, "Hitachi H8/300"},
    {47, "Hitachi H8/300H"},
    {48, "Hitachi H8S"},
    {49, "Hitachi H8/500"},
    {50, "Intel IA-64 Processor"},
    {51, "Stanford MIPS-X"},
    {52, "Motorola Coldfire"},
    {53, "Motorola M68HC12"},
    {54, "Fujitsu Multimedia Accelerator"},
    {55, "Siemens PCP"},
    {56, "Sony nCPU embedded RISC processor"},
    {57, "Denso NDR1 microprocesspr"},
    {58, "Motorola Star*Core processor"},
    {59, "Toyota ME16 processor"},
    {60, "STMicroelectronics ST100 processor"},
    {61, "Advanced Logic Corp. TinyJ embedded processor"},
    {62, "x86-64 (AMD Opteron)"},
    {66, "Siemens FX66 microcontroller"},
    {67, "STMicroelectronics ST9+ 8/16 bit microcontroller"},
    {68, "STMicroelectronics ST7 8-bit microcontroller"},
    {69, "Motorola MC68HC16 Microcontroller"},
    {70, "Motorola MC68HC11 Microcontroller"},
    {71, "Motorola MC68HC08 Microcontroller"},
    {72, "Motorola MC68HC05 Microcontroller"},
    {73, "Silicon Graphics SVx"},
    {74, "STMicroelectronics ST19 8-bit microcontroller"},
    {75, "Digital VAX"},
    {99, "picoJava"},
};

// In elf_section, 2 and 11 both count as symbol tables, 4 and 9 both as relocation tables. Of
// these two only type 4 has an addend in its entries, which makes them longer.
inline constexpr text_table_row elf_section_types[] = {
    {0, "null"},
    {1, "progbits"},
    {2, "symbol table"},
    {3, "string table"},
    {4, "relocation table + addends"},
    {5, "symbol hash table"},
    {6, "dynamic linking information"},
    {7, "note"},
    {8, "nobits"},
    {9, "relocation table"},
    {10, "shlib"},
    {11, "dynamic linking symbol table"},
    {14, "init array"},
    {15, "fini array"},
    {16, "preinit array"},
};

// Keyed by bit number, which the brackets repeat. Flags of 0x6 have bits 1 and 2 set, hence alloc
// and executable.
inline constexpr text_table_row elf_section_flags[] = {
    {0, "[00] writable"},
    {1, "[01] alloc"},
    {2, "[02] executable"},
    {3, "[03] ???"},
    {4, "[04] merge"},
    {5, "[05] strings"},
    {6, "[06] info link"},
    {7, "[07] link order"},
    {8, "[08] OS non-conforming"},
};

inline constexpr text_table_row elf_segment_types[] = {
    {0, "null"},
    {1, "load"},
    {2, "dynamic"},
    {3, "interp"},
    {4, "note"},
    {5, "shlib"},
    {6, "phdr"},
};

// Also bit numbers, but not in the order of the section flags: executable is bit 0 here and bit 2
// there. Flags of 5 mean executable and readable.
inline constexpr text_table_row elf_segment_flags[] = {
    {0, "[00] executable"},
    {1, "[01] writable"},
    {2, "[02] readable"},
};

// The binding is the high half of a byte whose low half is the type, so 0x12 is a global func.
inline constexpr text_table_row elf_symbol_bindings[] = {
    {0, "local"},
    {1, "global"},
    {2, "weak"},
};

inline constexpr text_table_row elf_symbol_types[] = {
    {0, "no type"},
    {1, "object"},
    {2, "func"},
    {3, "section"},
    {4, "file"},
    {5, "common"},
};

// Reserved values that a symbol can hold in place of a section's index. section_name tries these
// before the section headers.
inline constexpr text_table_row elf_special_sections[] = {
    {0, "*undefined"},
    {0xfff1, "*absolute"},
    {0xfff2, "*common"},
};

// Keyed by the byte at relocation_type_field. The numbers hold for i386 only; other machines
// number their relocations in their own way.
inline constexpr text_table_row elf_i386_relocation_types[] = {
    {0, "ELF_R_386_NONE"},
    {1, "ELF_R_386_32"},
    {2, "ELF_R_386_PC32"},
    {3, "ELF_R_386_GOT32"},
    {4, "ELF_R_386_PLT32"},
    {5, "ELF_R_386_COPY"},
    {6, "ELF_R_386_GLOB_DAT"},
    {7, "ELF_R_386_JMP_SLOT"},
    {8, "ELF_R_386_RELATIVE"},
    {9, "ELF_R_386_GOTOFF"},
    {10, "ELF_R_386_GOTPC"},
};
// clang-format on

} // namespace zq
