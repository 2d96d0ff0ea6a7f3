#include "asm/ia64/ia64_decode_tree.h"

#include "core/fatal.h"

#include <algorithm>
#include <numeric>

namespace zq {
namespace {

// Keeps a node to 64 children.
constexpr int max_selector_width = 6;

ia64::field highest_run(std::uint64_t mask) {
    const int skipped = std::countl_zero(mask);
    const int high = std::countr_zero(std::bit_floor(mask));
    return ia64::bits(high, high + 1 - std::min(std::countl_one(mask << skipped), max_selector_width));
}

} // namespace

const ia64_decode_tree& ia64_decode_tree::of(ia64::unit unit) {
    using namespace ia64;
    static const std::array trees = {
        ia64_decode_tree{i_rows(), a_rows()}, ia64_decode_tree{m_rows(), a_rows()}, ia64_decode_tree{f_rows()},
        ia64_decode_tree{b_rows()},           ia64_decode_tree{x_rows()},
    };
    return trees[static_cast<std::size_t>(unit)];
}

ia64_decode_tree::ia64_decode_tree(std::initializer_list<std::span<const ia64::form_row>> tables) : nodes_(1) {
    for (const auto table : tables)
        for (const ia64::form_row& row : table)
            add_forms({"", row.fixed, &row}, row.mnemonic);

    std::vector<std::uint32_t> all(forms_.size());
    std::iota(all.begin(), all.end(), 0);
    grow(0, all, 0);
}

const ia64_opcode_form* ia64_decode_tree::find(std::uint64_t slot) const {
    const ia64_decode_node* node = &nodes_.front();
    while (node->selector.mask != 0)
        node = &nodes_[node->index + node->selector.of(slot)];
    return node->index == ia64_decode_node::no_form ? nullptr : &forms_[node->index];
}

// Adds every way to continue `stem` with the pieces.
void ia64_decode_tree::add_forms(const ia64_opcode_form& stem, std::span<const ia64::mnemonic_piece> pieces) {
    if (pieces.empty()) {
        forms_.push_back(stem);
        return;
    }
    const ia64::mnemonic_piece& piece = pieces.front();
    for (std::size_t value = 0, start = 0; start <= piece.choices.size(); ++value) {
        const std::size_t end = std::min(piece.choices.find(piece.separator, start), piece.choices.size());
        const std::string choice(piece.choices.substr(start, end - start));
        if (choice != piece.reserved)
            add_forms({stem.mnemonic + choice, stem.fixed & piece.selector(value), stem.row}, pieces.subspan(1));
        start = end + 1;
    }
}

// Makes `node` tell the candidates apart, by bits that all of them fix and that the nodes above have not tested.
void ia64_decode_tree::grow(std::size_t node, const std::vector<std::uint32_t>& candidates, std::uint64_t tested) {
    if (candidates.empty())
        return;
    std::uint64_t common = ~tested;
    for (const std::uint32_t form : candidates)
        common &= forms_[form].fixed.mask;
    if (common == 0) {
        check_invariant(candidates.size() == 1, "no two forms share an encoding");
        nodes_[node].index = candidates.front();
        return;
    }

    const ia64::field selector = highest_run(common);
    std::vector<std::vector<std::uint32_t>> by_value(std::size_t{1} << selector.width());
    for (const std::uint32_t form : candidates)
        by_value[selector.of(forms_[form].fixed.bits)].push_back(form);

    const std::size_t first_child = nodes_.size();
    nodes_[node] = {selector, static_cast<std::uint32_t>(first_child)};
    nodes_.resize(first_child + by_value.size());
    for (std::size_t value = 0; value < by_value.size(); ++value)
        grow(first_child + value, by_value[value], tested | selector.mask);
}

} // namespace zq
