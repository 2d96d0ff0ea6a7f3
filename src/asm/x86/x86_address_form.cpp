/*
 * Chooses the shortest ModRM, SIB and displacement layout for a memory operand. 16-bit operands
 * are looked up in the fixed table of register pairs; 32-bit ones use ModRM alone where that is
 * enough and a SIB byte otherwise. with_displacement then picks the displacement's width, unless
 * the form fixes it. The result holds the fields and the width, and the caller writes the
 * displacement itself.
 */
#include "asm/x86/x86_address_form.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace zq {
namespace {

constexpr std::uint8_t max_scale = 8;

// Where the plain form's number stands for a direct address, even a zero displacement has to be written.
x86_address_form with_displacement(std::uint8_t rm, std::int32_t displacement, bool has_plain_form,
                                   std::uint8_t full_size) {
    if (displacement == 0 && has_plain_form)
        return {x86_mod_plain, rm, 0};
    // The processor sign-extends the short form, so 127 takes one byte and 128 the full size.
    if (std::in_range<std::int8_t>(displacement))
        return {x86_mod_short_displacement, rm, x86_byte};
    return {x86_mod_full_displacement, rm, full_size};
}

std::optional<x86_address_form> encode_16_bit(const x86_memory& memory) {
    if (!memory.has_registers())
        return x86_address_form{x86_mod_plain, x86_rm_direct16, x86_word};
    if (memory.scale > 1)
        return std::nullopt;
    for (std::size_t rm = 0; rm < x86_address_forms16.size(); ++rm) {
        const x86_register_pair form = x86_address_forms16[rm];
        // Ordering both pairs lets [si+bx] match the table's bx, si. A lone register matches
        // whichever of the two fields holds it.
        if (std::minmax(form.base, form.index) == std::minmax(memory.base, memory.index))
            return with_displacement(static_cast<std::uint8_t>(rm), memory.displacement, rm != x86_rm_direct16,
                                     x86_word);
    }
    return std::nullopt;
}

// [eax*5] can only be had as [eax+eax*4], and [eax*2] is shorter as [eax+eax]. Not so [ebp*2]: as a base, ebp would
// move the operand to the stack segment.
bool splits_into_base_and_index(const x86_memory& memory) {
    if (memory.base != x86_no_register || (memory.index == x86_bp && memory.scale == 2))
        return false;
    return std::has_single_bit(memory.scale - 1u);
}

std::optional<x86_address_form> encode_sib_byte(x86_memory memory) {
    if (splits_into_base_and_index(memory)) {
        memory.base = memory.index;
        --memory.scale;
    }
    // Index number 4 means no index, so esp can only be a base: [eax+esp] becomes [esp+eax]. With
    // esp in both places the swap changes nothing and the check below refuses it.
    if (memory.index == x86_sp && memory.scale == 1)
        std::swap(memory.base, memory.index);

    const bool has_index = memory.index != x86_no_register;
    const std::uint8_t scale = has_index ? memory.scale : 1;
    if (memory.index == x86_sp || !std::has_single_bit(scale) || scale > max_scale)
        return std::nullopt;

    const bool has_base = memory.base != x86_no_register;
    // Without a base the displacement takes four bytes, even when it is 0.
    x86_address_form form =
        has_base ? with_displacement(x86_rm_sib, memory.displacement, memory.base != x86_no_base, x86_dword)
                 : x86_address_form{x86_mod_plain, x86_rm_sib, x86_dword};
    // [eax+ecx*4] gives scale field 2, index 1 and base 0, which join to 0x88.
    form.sib = join_fields(std::countr_zero(scale), has_index ? int{memory.index} : x86_no_index,
                           has_base ? int{memory.base} : x86_no_base);
    return form;
}

std::optional<x86_address_form> encode_32_bit(const x86_memory& memory) {
    if (!memory.has_registers())
        return x86_address_form{x86_mod_plain, x86_no_base, x86_dword};
    // An rm of 4 announces a SIB byte, so esp as a base needs one even without an index.
    if (memory.index != x86_no_register || memory.base == x86_rm_sib)
        return encode_sib_byte(memory);
    return with_displacement(memory.base, memory.displacement, memory.base != x86_no_base, x86_dword);
}

} // namespace

std::optional<x86_address_form> encode_memory_operand(const x86_memory& memory, x86_size address_size) {
    return address_size == x86_size::bits16 ? encode_16_bit(memory) : encode_32_bit(memory);
}

} // namespace zq
