#pragma once
// Ordered maps that own their keys and values. They stay balanced whatever the order of insertion.

#include "core/object.h"

#include <map>

namespace zq {

class zq_stree : public Object {
public:
    static constexpr object_id_t class_id = make_id("DAT\x10");

    // A key and its value; both null when there is no such entry.
    struct entry {
        const Object* key = nullptr;
        Object* value = nullptr;
    };

    void init(compare_fn compare) { set_compare_keys(compare); }

    std::size_t count() const { return entries_.size(); }
    Object* get(const Object& key) const;
    // The neighbour of `key`, which need not be in the tree. Null asks for the first or the last entry.
    entry next_key(const Object* key) const;
    entry prev_key(const Object* key) const;

    // Refuses a null key and one that is present, and then leaves both arguments with the caller.
    [[nodiscard]] virtual bool insert(owned<Object>&& key, owned<Object>&& value);
    bool del(const Object& key);

    compare_fn compare_keys() const { return entries_.key_comp().compare; }
    // Sorts the entries anew. Of keys that become equal, the first stays.
    void set_compare_keys(compare_fn compare);

    // Whether a loaded tree is what its owner stored.
    template <class Key, class Value> bool holds_only(compare_fn compare) const;

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    // Entries without a value are left out.
    void store(zq_object_stream& stream) const override;

private:
    struct key_order {
        using is_transparent = void;

        compare_fn compare;

        bool operator()(const auto& a, const auto& b) const { return compare(*a, *b) < 0; }
    };
    using entry_map = std::map<owned<Object>, owned<Object>, key_order>;

    entry_map entries_{key_order{}};
};

template <class Key, class Value> bool zq_stree::holds_only(compare_fn compare) const {
    for (const auto& [key, value] : entries_) {
        if (!dynamic_cast<const Key*>(key.get()) || !dynamic_cast<const Value*>(value.get()))
            return false;
    }
    return compare_keys() == compare;
}

// A tree in which every key has a value. It is stored as a zq_stree and comes back as one.
class zq_dtree : public zq_stree {
public:
    bool insert(owned<Object>&& key, owned<Object>&& value) override {
        return value && zq_stree::insert(std::move(key), std::move(value));
    }
};

} // namespace zq
