#pragma once
// Turns the rows of a one-byte opcode table, which name their opcodes and leave out the undefined ones, into an array.

#include <array>
#include <cstddef>

namespace zq {

inline constexpr std::size_t one_byte_opcode_count = 256;

// An undefined opcode gets a default entry.
template <class Entry, std::size_t Count> constexpr auto index_by_opcode(const Entry (&rows)[Count]) {
    std::array<Entry, one_byte_opcode_count> table;
    table.fill(Entry{});
    for (const Entry& row : rows)
        table[row.opcode] = row;
    return table;
}

} // namespace zq
