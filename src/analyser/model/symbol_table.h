#pragma once
// The labels of one image, by name.

#include "analyser/model/location.h"

#include <cstddef>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zq {

// Records never move or go away while the table lives. Exploration only asks whether a name is taken, which a hash
// answers; the order by name is brought up to date when somebody asks for it.
class symbol_table {
public:
    symbol_table() = default;
    symbol_table(symbol_table&&) = default;
    symbol_table& operator=(symbol_table&&) = default;

    const Symbol* find(std::string_view name) const;

    // Makes `name` the label of `location`, in place of any other. False when another location has that name.
    // With LabelKind::none, a name that was in use before keeps the kind it had.
    bool bind(Location& location, std::string_view name, LabelKind kind);

    void unbind(Location& location);

    // Valid until the next change.
    std::span<const Symbol* const> by_name() const;

    std::size_t size() const { return live_count_; }

private:
    std::deque<Symbol> records_;
    std::unordered_map<std::string_view, Symbol*> index_;
    std::size_t live_count_ = 0;

    // The live ones among the first `ordered_records_` records.
    mutable std::vector<const Symbol*> ordered_;
    mutable std::size_t ordered_records_ = 0;
};

} // namespace zq
