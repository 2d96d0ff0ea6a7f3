#pragma once
// How the instruction set is written down: one row for each family of forms, one table for each instruction type.
//
//     {"M1", M1 & type(1), {"ld", size, ".s", ldhint}, {r1}, {at_r3}}
//
// is format M1 with 1 in the type field: "ld8.s.nta r1 = [r3]" and its eleven siblings, one for each combination of
// the completers `size` and `ldhint`. Bits that a row does not name are operands or are ignored.

#include "asm/ia64/ia64_operands.h"

#include <span>

namespace zq::ia64 {

// A piece of a mnemonic: fixed text, or a completer that a field selects.
struct mnemonic_piece {
    static constexpr char separator = '|';
    static constexpr std::string_view reserved = "-";

    constexpr mnemonic_piece() = default;
    constexpr mnemonic_piece(const char* text) : choices(text) {}
    constexpr mnemonic_piece(field by, std::string_view texts) : selector(by), choices(texts) {}

    field selector;
    std::string_view choices; // for the values 0, 1, ...; values beyond the last choice are reserved too
};

using completer = mnemonic_piece;

struct form_row {
    std::string_view format;
    encoding fixed;
    std::array<mnemonic_piece, 5> mnemonic;
    std::array<operand_class, 2> destinations;
    std::array<operand_class, 4> sources;
};

std::span<const form_row> a_rows(); // integer ALU: runs on the I and the M unit
std::span<const form_row> i_rows();
std::span<const form_row> m_rows();
std::span<const form_row> f_rows();
std::span<const form_row> b_rows();
std::span<const form_row> x_rows();

} // namespace zq::ia64
