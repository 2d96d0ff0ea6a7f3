#include "analyser/model/symbol_table.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zq {
namespace {

std::uint32_t hash_of(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

} // namespace

std::size_t symbol_table::slot_of(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const slot& held = index_[place];
        if (held.record == 0 || (held.hash == hash && records_[held.record - 1].name == name))
            return place;
    }
}

void symbol_table::grow_index() {
    const std::vector<slot> old = std::exchange(index_, std::vector<slot>(2 * index_.size()));
    const std::size_t mask = index_.size() - 1;
    for (const slot& held : old) {
        if (held.record == 0)
            continue;
        std::size_t place = held.hash & mask;
        while (index_[place].record != 0)
            place = (place + 1) & mask;
        index_[place] = held;
    }
}

Symbol& symbol_table::record_of(std::string_view name) {
    if (records_.size() >= index_.size() - index_.size() / free_share)
        grow_index();
    const std::uint32_t hash = hash_of(name);
    slot& held = index_[slot_of(name, hash)];
    if (held.record == 0) {
        records_.push_back(Symbol{std::string(name)});
        held = {hash, static_cast<std::uint32_t>(records_.size())};
    }
    return records_[held.record - 1];
}

const Symbol* symbol_table::find(std::string_view name) const {
    const std::uint32_t record = index_[slot_of(name, hash_of(name))].record;
    return record != 0 && records_[record - 1].location ? &records_[record - 1] : nullptr;
}

bool symbol_table::bind(Location& location, std::string_view name, LabelKind kind) {
    const std::size_t known_names = records_.size();
    Symbol& symbol = record_of(name);
    if (symbol.location)
        return symbol.location == &location;
    if (records_.size() == known_names)
        ordered_records_ = 0;

    unbind(location);
    symbol.location = &location;
    if (kind != LabelKind::none)
        symbol.kind = kind;
    location.label = &symbol;
    ++live_count_;
    return true;
}

void symbol_table::unbind(Location& location) {
    if (Symbol* symbol = std::exchange(location.label, nullptr)) {
        symbol->location = nullptr;
        --live_count_;
        ordered_records_ = 0;
    }
}

std::span<const Symbol* const> symbol_table::by_name() const {
    if (ordered_records_ == records_.size())
        return ordered_;
    if (ordered_records_ == 0)
        ordered_.clear();

    const auto sorted_count = std::ssize(ordered_);
    for (; ordered_records_ < records_.size(); ++ordered_records_) {
        if (records_[ordered_records_].location)
            ordered_.push_back(&records_[ordered_records_]);
    }
    const auto added = ordered_.begin() + sorted_count;
    std::ranges::stable_sort(added, ordered_.end(), {}, &Symbol::name);
    std::ranges::inplace_merge(ordered_, added, {}, &Symbol::name);
    return ordered_;
}

} // namespace zq
