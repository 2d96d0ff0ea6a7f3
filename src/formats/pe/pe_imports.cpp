#include "formats/pe/pe_imports.h"

#include "core/qword.h"

namespace zq {
namespace {

constexpr file_offset import_descriptor_size = 20;
constexpr file_offset delay_descriptor_size = 32;

// Without this attribute a delay-import descriptor and its thunks hold virtual addresses.
constexpr std::uint32_t delay_uses_rvas = 0x01;

void add_library(directory_walk& walk, std::uint32_t name_rva, pe_imports& imports) {
    walk.count_entry();
    imports.libraries.push_back(walk.read_name(walk.at_rva(name_rva)));
}

// A thunk holds an ordinal when its top bit is set, and otherwise `base` plus the rva of a hint and a name.
void add_function(directory_walk& walk, std::uint64_t thunk, std::uint32_t base, std::uint32_t address,
                  pe_imports& imports) {
    walk.count_entry(imports.libraries.back().size()); // its row and its label repeat the library's name
    zq_pe_import_function function{imports.libraries.size() - 1, std::nullopt, static_cast<std::uint16_t>(thunk),
                                   address};
    if (const std::size_t top_bit = walk.headers().pointer_size() * bits_per_byte - 1; thunk >> top_bit == 0) {
        byte_reader in = walk.at_rva(low_dword(thunk) - base);
        function.ordinal = in.u16();
        function.name = walk.read_name(in);
    }
    imports.functions.push_back(std::move(function));
}

void read_import_directory(directory_walk& walk, byte_reader descriptors, pe_imports& imports) {
    const std::size_t thunk_size = walk.headers().pointer_size();
    for (;;) {
        byte_reader in = descriptors.slice(import_descriptor_size);
        const std::uint32_t lookup_rva = in.u32();
        in.skip(2 * dword_field); // time stamp and forwarder chain
        const std::uint32_t name_rva = in.u32();
        std::uint32_t slot_rva = in.u32();
        if (lookup_rva == 0 && name_rva == 0)
            return;

        add_library(walk, name_rva, imports);
        const byte_reader slots = walk.at_rva(slot_rva);
        byte_reader thunks = lookup_rva != 0 ? walk.at_rva(lookup_rva) : slots;
        while (const std::uint64_t thunk = thunks.integer(thunk_size)) {
            add_function(walk, thunk, 0, slot_rva, imports);
            slot_rva += thunk_size;
        }
    }
}

void read_delay_import_directory(directory_walk& walk, byte_reader descriptors, pe_imports& imports) {
    for (;;) {
        byte_reader in = descriptors.slice(delay_descriptor_size);
        const std::uint32_t base = (in.u32() & delay_uses_rvas) != 0 ? 0 : low_dword(walk.headers().image_base);
        const std::uint32_t name_address = in.u32();
        if (name_address == 0)
            return;

        add_library(walk, name_address - base, imports);
        in.skip(dword_field); // module handle
        byte_reader slots = walk.at_rva(in.u32() - base);
        byte_reader thunks = walk.at_rva(in.u32() - base);
        while (const std::uint32_t thunk = thunks.u32())
            add_function(walk, thunk, base, slots.u32(), imports);
    }
}

} // namespace

std::optional<pe_imports> read_pe_imports(zq_streamfile& file, const pe_headers& headers) {
    return walk_directory<pe_imports>(file, headers, pe_directory_index::imports, read_import_directory);
}

std::optional<pe_imports> read_pe_delay_imports(zq_streamfile& file, const pe_headers& headers) {
    if (!headers.is_pe32())
        return std::nullopt;
    return walk_directory<pe_imports>(file, headers, pe_directory_index::delay_imports, read_delay_import_directory);
}

} // namespace zq
