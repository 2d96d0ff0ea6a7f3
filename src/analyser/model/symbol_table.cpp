#include "analyser/model/symbol_table.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zq {

const Symbol* symbol_table::find(std::string_view name) const {
    const auto found = index_.find(name);
    return found != index_.end() && found->second->location ? found->second : nullptr;
}

bool symbol_table::bind(Location& location, std::string_view name, LabelKind kind) {
    // The index refers to the record's own text, so the record comes first and is dropped if the name is known.
    Symbol& fresh = records_.emplace_back(Symbol{std::string(name)});
    const auto [place, is_new] = index_.try_emplace(fresh.name, &fresh);
    Symbol& symbol = *place->second;
    if (!is_new) {
        records_.pop_back();
        if (symbol.location)
            return symbol.location == &location;
        ordered_records_ = 0;
    }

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
