#pragma once
// An ordered map from numbers to small values, for hundreds of thousands of entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace zq {

// The entries lie sorted in short blocks, under one sorted array with a bound for each block. A search touches a few
// cache lines where a tree would touch twenty, and one that stays near the last skips the array.
//
// Any change invalidates the pointers that were handed out.
template <class Value> class block_map {
public:
    using key_type = std::uint64_t;

    struct entry {
        key_type key;
        Value value;
    };

    bool empty() const { return blocks_.empty(); }

    // All five answer null when there is no such entry.
    const entry* first() const { return empty() ? nullptr : &blocks_.front().front(); }
    const entry* last() const { return empty() ? nullptr : &blocks_.back().back(); }
    const entry* before(key_type key) const { return key == 0 ? nullptr : at_or_before(key - 1); }

    const entry* at_or_before(key_type key) const {
        if (empty())
            return nullptr;
        const std::size_t index = block_of(key);
        if (const auto above = above_in(blocks_[index], key); above != blocks_[index].begin())
            return &*std::prev(above);
        return index == 0 ? nullptr : &blocks_[index - 1].back();
    }

    const entry* after(key_type key) const {
        if (empty())
            return nullptr;
        const std::size_t index = block_of(key);
        if (const auto above = above_in(blocks_[index], key); above != blocks_[index].end())
            return &*above;
        return index + 1 == blocks_.size() ? nullptr : &blocks_[index + 1].front();
    }

    // Adds an entry, or gives the one with this key a new value.
    void set(key_type key, Value value) {
        if (empty())
            add_block(0, key);
        else if (const std::size_t index = block_of(key); blocks_[index].size() == block_size)
            split(index);

        block& entries = blocks_[block_of(key)];
        if (const auto above = above_in(entries, key); above != entries.begin() && std::prev(above)->key == key)
            std::prev(above)->value = value;
        else
            entries.insert(above, {key, value});
    }

    // The key must be present.
    void erase(key_type key) {
        const std::size_t index = block_of(key);
        block& entries = blocks_[index];
        entries.erase(std::prev(above_in(entries, key)));
        if (entries.empty()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
            bounds_.erase(bounds_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

private:
    using block = std::vector<entry>;
    static constexpr std::size_t block_size = 128;

    static auto above_in(auto& entries, key_type key) {
        return std::ranges::upper_bound(entries, key, {}, &entry::key);
    }

    std::size_t block_of(key_type key) const {
        const bool is_recent = recent_ < bounds_.size() && (recent_ == 0 || bounds_[recent_] <= key) &&
                               (recent_ + 1 == bounds_.size() || key < bounds_[recent_ + 1]);
        if (!is_recent)
            recent_ = static_cast<std::size_t>(std::upper_bound(bounds_.begin() + 1, bounds_.end(), key) -
                                               bounds_.begin() - 1);
        return recent_;
    }

    block& add_block(std::size_t index, key_type bound) {
        bounds_.insert(bounds_.begin() + static_cast<std::ptrdiff_t>(index), bound);
        block& entries = *blocks_.emplace(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
        entries.reserve(block_size);
        return entries;
    }

    void split(std::size_t index) {
        constexpr std::size_t half = block_size / 2;
        block& upper = add_block(index + 1, blocks_[index][half].key);
        block& lower = blocks_[index];
        upper.assign(lower.begin() + half, lower.end());
        lower.resize(half);
    }

    std::vector<block> blocks_;    // none is empty
    std::vector<key_type> bounds_; // no key of a block lies below its bound, except in the first block
    mutable std::size_t recent_ = 0;
};

} // namespace zq
