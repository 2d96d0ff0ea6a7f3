#include "core/containers/tree.h"

#include "core/atom.h"
#include "core/fatal.h"
#include "core/store/object_stream.h"

#include <algorithm>

namespace zq {

Object* zq_stree::get(const Object& key) const {
    const auto found = entries_.find(&key);
    return found == entries_.end() ? nullptr : found->second.get();
}

zq_stree::entry zq_stree::next_key(const Object* key) const {
    const auto next = key ? entries_.upper_bound(key) : entries_.begin();
    return next == entries_.end() ? entry{} : entry{next->first.get(), next->second.get()};
}

zq_stree::entry zq_stree::prev_key(const Object* key) const {
    const auto previous = std::make_reverse_iterator(key ? entries_.lower_bound(key) : entries_.end());
    return previous == entries_.rend() ? entry{} : entry{previous->first.get(), previous->second.get()};
}

bool zq_stree::insert(owned<Object>&& key, owned<Object>&& value) {
    if (!key)
        return false;
    // The hint makes ascending keys, as in a stored tree, cost one comparison each.
    const std::size_t before = count();
    entries_.try_emplace(entries_.end(), std::move(key), std::move(value));
    return count() > before;
}

bool zq_stree::del(const Object& key) {
    const auto found = entries_.find(&key);
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

void zq_stree::set_compare_keys(compare_fn compare) {
    check_invariant(compare != nullptr, "_compare_keys");
    entry_map sorted(key_order{compare});
    sorted.merge(entries_);
    entries_ = std::move(sorted);
}

int zq_stree::load(zq_object_stream& stream) {
    const auto compare = atom_lookup<compare_fn>(stream.get_int_hex(dword_field));
    if (!compare)
        return stream.fail();

    entries_ = entry_map(key_order{compare});
    for (std::uint32_t left = stream.get_int_dec(dword_field); left > 0; --left) {
        owned<Object> key = stream.get_object();
        owned<Object> value = stream.get_object();
        if (!value || !insert(std::move(key), std::move(value)))
            return stream.fail();
    }
    return stream.get_error();
}

void zq_stree::store(zq_object_stream& stream) const {
    stream.put_int_hex(atom_reverse_lookup(compare_keys()), dword_field);
    stream.put_int_dec(std::ranges::count_if(entries_, [](auto& pair) { return pair.second != nullptr; }), dword_field);
    for (const auto& [key, value] : entries_) {
        if (!value)
            continue;
        stream.put_object(key.get());
        stream.put_object(value.get());
    }
}

} // namespace zq
