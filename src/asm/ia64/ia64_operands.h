#pragma once
// The operand classes of the IA-64 formats: what each operand is, and how its value is put together from a slot.

#include "asm/ia64/ia64_fields.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace zq::ia64 {

enum class operand_kind : std::uint8_t {
    none,
    equals, // between the destinations and the sources
    numbered_register,
    named_register,
    memory,            // [r3]
    indirect_register, // pmc[r3]
    immediate,
    target, // an address, encoded as a distance in bundles
};

// The bits that operands are read from.
struct slot_bits {
    std::uint64_t own = 0;
    std::uint64_t long_part = 0; // the L slot of an L+X pair

    // The pieces side by side, the first one highest.
    constexpr std::uint64_t join(std::initializer_list<field> pieces, std::uint64_t above = 0) const {
        for (const field piece : pieces)
            above = above << piece.width() | piece.of(own);
        return above;
    }

    // The same below a sign bit, which is extended.
    constexpr std::uint64_t join_signed(field sign, std::initializer_list<field> pieces) const {
        return join(pieces, 0 - sign.of(own));
    }
};

struct operand_class {
    operand_kind kind = operand_kind::none;
    std::string_view name; // of the register or its file
    std::uint64_t (*value)(slot_bits) = nullptr;
};

// The names are those of the architecture manual's format diagrams.
namespace operands {

inline constexpr field sign = bit(36), imm7a = bits(12, 6), imm7b = bits(19, 13), imm20a = bits(25, 6),
                       imm20b = bits(32, 13), imm5c = bits(26, 22), imm9d = bits(35, 27);

template <int High, int Low> constexpr std::uint64_t plain(slot_bits s) {
    return bits(High, Low).of(s.own);
}

template <int High, int Low> constexpr std::uint64_t plus_one(slot_bits s) {
    return plain<High, Low>(s) + 1;
}

template <int High, int Low> constexpr std::uint64_t complemented(slot_bits s) {
    return bits(High, Low).of(~s.own);
}

template <int Value> constexpr std::uint64_t always(slot_bits) {
    return Value;
}

constexpr operand_class numbered(std::string_view file, std::uint64_t (*number)(slot_bits)) {
    return {operand_kind::numbered_register, file, number};
}

constexpr operand_class named(std::string_view name) {
    return {operand_kind::named_register, name, always<0>};
}

constexpr operand_class indirect(std::string_view file) {
    return {operand_kind::indirect_register, file, plain<26, 20>};
}

constexpr operand_class immediate(std::uint64_t (*value)(slot_bits)) {
    return {operand_kind::immediate, "", value};
}

constexpr operand_class target(std::uint64_t (*bundles)(slot_bits)) {
    return {operand_kind::target, "", bundles};
}

// clang-format off
inline constexpr operand_class
    equals = {operand_kind::equals, "", always<0>},
    at_r3  = {operand_kind::memory, "", plain<26, 20>},

    r1 = numbered("r", plain<12, 6>),  r2 = numbered("r", plain<19, 13>),  r3 = numbered("r", plain<26, 20>),
    f1 = numbered("f", plain<12, 6>),  f2 = numbered("f", plain<19, 13>),  f3 = numbered("f", plain<26, 20>),
    p1 = numbered("p", plain<11, 6>),  p2 = numbered("p", plain<32, 27>),
    b1 = numbered("br", plain<8, 6>),  b2 = numbered("br", plain<15, 13>),
    f4       = numbered("f", plain<33, 27>),
    r0       = numbered("r", always<0>),
    short_r3 = numbered("r", plain<21, 20>),
    ar3      = numbered("ar", plain<26, 20>),
    cr3      = numbered("cr", plain<26, 20>),
    ar_csd   = numbered("ar", always<25>),
    ar_ccv   = numbered("ar", always<32>),

    ar_pfs = named("ar.pfs"), ip = named("ip"), pr = named("pr"), pr_rot = named("pr.rot"),
    psr = named("psr"), psr_l = named("psr.l"), psr_um = named("psr.um"),

    rr = indirect("rr"), dbr = indirect("dbr"), ibr = indirect("ibr"), pkr = indirect("pkr"), pmc = indirect("pmc"),
    pmd = indirect("pmd"), msr = indirect("msr"), dtr = indirect("dtr"), itr = indirect("itr"),
    cpuid = indirect("cpuid"),

    one     = immediate(always<1>),
    eight   = immediate(always<8>),
    sixteen = immediate(always<16>),
    imm1    = immediate([](slot_bits s) { return s.join_signed(sign, {}); }),
    imm2    = immediate(plain<14, 13>),
    imm8    = immediate([](slot_bits s) { return s.join_signed(sign, {imm7b}); }),
    imm9a   = immediate([](slot_bits s) { return s.join_signed(sign, {bit(27), imm7a}); }),
    imm9b   = immediate([](slot_bits s) { return s.join_signed(sign, {bit(27), imm7b}); }),
    imm14   = immediate([](slot_bits s) { return s.join_signed(sign, {bits(32, 27), imm7b}); }),
    imm21   = immediate([](slot_bits s) { return s.join({sign, imm20a}); }),
    imm22   = immediate([](slot_bits s) { return s.join_signed(sign, {imm5c, imm9d, imm7b}); }),
    imm24   = immediate([](slot_bits s) { return s.join({sign, bits(32, 31), bits(26, 6)}); }),
    imm44   = immediate([](slot_bits s) { return s.join_signed(sign, {bits(32, 6)}) << 16; }),
    imm62   = immediate([](slot_bits s) { return s.join({sign, imm20a}, s.long_part); }),
    imm64   = immediate([](slot_bits s) {
                  return s.join({bit(21), imm5c, imm9d, imm7b}, sign.of(s.own) << slot_width | s.long_part); }),
    mask17  = immediate([](slot_bits s) { return s.join_signed(sign, {bits(31, 24), imm7a}) << 1; }),
    inc3    = immediate([](slot_bits s) {
                  const std::uint64_t step = std::array{16U, 8U, 4U, 1U}[plain<14, 13>(s)];
                  return bit(15).of(s.own) != 0 ? 0 - step : step; }),

    count2a = immediate(plus_one<28, 27>),
    count2b = immediate([](slot_bits s) -> std::uint64_t { return std::array{0U, 7U, 15U, 16U}[plain<31, 30>(s)]; }),
    count5b = immediate(plain<18, 14>),
    count5c = immediate(complemented<24, 20>),
    count6  = immediate(plain<32, 27>),
    pos6    = immediate(plain<19, 14>),
    cpos6b  = immediate(complemented<19, 14>),
    cpos6c  = immediate(complemented<25, 20>),
    cpos6d  = immediate(complemented<36, 31>),
    len4    = immediate(plus_one<30, 27>),
    len6    = immediate(plus_one<32, 27>),
    mbtype4 = immediate(plain<23, 20>),
    mhtype8 = immediate(plain<27, 20>),
    amask7  = immediate(plain<19, 13>),
    omask7  = immediate(plain<26, 20>),
    fclass9 = immediate([](slot_bits s) { return s.join({bits(26, 20), bits(34, 33)}); }),

    // The sizes of a register frame, of its locals and of its rotating part.
    sof = immediate(plain<19, 13>),
    sol = immediate(plain<26, 20>),
    sor = immediate([](slot_bits s) { return plain<30, 27>(s) * 8; }),

    tag13b    = target([](slot_bits s) { return s.join_signed(bit(34), {bit(33), imm7a}); }),
    tag13i    = target([](slot_bits s) { return s.join_signed(bit(32), {bits(31, 24)}); }),
    target25a = target([](slot_bits s) { return s.join_signed(sign, {imm20a}); }),
    target25b = target([](slot_bits s) { return s.join_signed(sign, {imm20b}); }),
    target25c = target([](slot_bits s) { return s.join_signed(sign, {bits(32, 20), imm7a}); }),
    target64  = target([](slot_bits s) { return s.join({imm20b}, (sign.of(s.own) << slot_width | s.long_part) >> 2); });
// clang-format on

} // namespace operands

} // namespace zq::ia64
