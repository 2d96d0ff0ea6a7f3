#pragma once
// Finds the instruction form of a slot. The forms and the decision tree are derived from the rows in forms/.

#include "asm/ia64/forms/rows.h"

#include <string>
#include <vector>

namespace zq::ia64 {

// The execution unit that decodes a slot; `x` stands for an L+X pair.
enum class unit : std::uint8_t { i, m, f, b, x };

} // namespace zq::ia64

namespace zq {

// One row with every completer chosen.
struct ia64_opcode_form {
    std::string mnemonic;
    ia64::encoding fixed;
    const ia64::form_row* row = nullptr;
};

struct ia64_decode_node {
    static constexpr std::uint32_t no_form = UINT32_MAX;

    ia64::field selector;          // no bits in a leaf
    std::uint32_t index = no_form; // of the child for the value 0, which the others follow; in a leaf, of the form
};

class ia64_decode_tree {
public:
    // Built on first use.
    static const ia64_decode_tree& of(ia64::unit unit);

    // Null for a reserved encoding.
    const ia64_opcode_form* find(std::uint64_t slot) const;

    std::span<const ia64_opcode_form> forms() const { return forms_; }

private:
    ia64_decode_tree(std::initializer_list<std::span<const ia64::form_row>> tables);

    void add_forms(const ia64_opcode_form& stem, std::span<const ia64::mnemonic_piece> pieces);
    void grow(std::size_t node, const std::vector<std::uint32_t>& candidates, std::uint64_t tested);

    std::vector<ia64_opcode_form> forms_;
    std::vector<ia64_decode_node> nodes_; // the root comes first
};

} // namespace zq
