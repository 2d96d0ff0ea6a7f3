#include "analyser/model/block_map.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

namespace zq {
namespace {

using pair = std::pair<std::uint64_t, int>;

std::optional<pair> pair_of(const block_map<int>::entry* entry) {
    return entry ? std::optional(pair{entry->key, entry->value}) : std::nullopt;
}

TEST(block_map, agrees_with_a_tree_while_it_grows_and_shrinks_to_nothing) {
    constexpr std::uint64_t key_range = 3000;
    constexpr int steps_per_phase = 4000;
    block_map<int> blocks;
    std::map<std::uint64_t, int> tree;
    std::minstd_rand random;

    for (int step = 0; step < 4 * steps_per_phase; ++step) {
        const std::uint64_t key = random() % key_range;
        const bool growing = step / steps_per_phase % 2 == 0;
        if (growing || step % 8 == 0) {
            blocks.set(key, tree[key] = step);
        } else if (!tree.empty()) {
            const auto victim = tree.lower_bound(key) == tree.end() ? tree.begin() : tree.lower_bound(key);
            blocks.erase(victim->first);
            tree.erase(victim);
        }

        const std::uint64_t probe = random() % key_range;
        const auto above = tree.upper_bound(probe);
        ASSERT_EQ(pair_of(blocks.after(probe)), above == tree.end() ? std::nullopt : std::optional<pair>(*above));
        ASSERT_EQ(pair_of(blocks.at_or_before(probe)),
                  above == tree.begin() ? std::nullopt : std::optional<pair>(*std::prev(above)));
        ASSERT_EQ(blocks.empty(), tree.empty());
    }
}

} // namespace
} // namespace zq
