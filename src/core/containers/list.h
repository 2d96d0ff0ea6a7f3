#pragma once
// Indexed lists that own their objects. All of them are stored as a zq_clist and come back as one.

#include "core/containers/boxes.h"
#include "core/object.h"

#include <deque>
#include <optional>

namespace zq {

// Elements may be null. Both ends take and give elements in constant time.
class zq_clist : public Object {
public:
    static constexpr object_id_t class_id = make_id("DAT\x11");

    void init(compare_fn compare = nullptr) { compare_ = compare; }

    std::size_t count() const { return elements_.size(); }
    compare_fn compare_keys() const { return compare_; }
    // Null past the end.
    Object* get(std::size_t index) const { return index < count() ? elements_[index].get() : nullptr; }
    // Null also for an element of another class: a loaded list may hold anything.
    template <class T> T* get_as(std::size_t index) const { return dynamic_cast<T*>(get(index)); }
    template <class T> bool holds_only() const;
    // The first element that compares equal. Nothing is found without a compare function.
    virtual std::optional<std::size_t> find(const Object& wanted) const;

    // An index past the end fills the gap with nulls.
    virtual void insert_before(owned<Object> element, std::size_t index);
    void insert_after(owned<Object> element, std::size_t index) { insert_before(std::move(element), index + 1); }
    void prepend(owned<Object> element) { insert_before(std::move(element), 0); }
    void append(owned<Object> element) { insert_before(std::move(element), count()); }
    void insert(owned<Object> element) { append(std::move(element)); }
    virtual void set(std::size_t index, owned<Object> element);

    // Hands the element back; null for a bad index.
    owned<Object> remove(std::size_t index);
    bool del(std::size_t index) { return del_multiple(index, 1); }
    // False when fewer than `n` elements were there.
    bool del_multiple(std::size_t index, std::size_t n);
    void clear() { elements_.clear(); }
    // Moves up to `n` elements into a new list.
    owned<zq_clist> cut(std::size_t index, std::size_t n);

    virtual void move(std::size_t from, std::size_t to);
    void move_multiple(std::size_t from, std::size_t to, std::size_t n);
    // Keeps equal elements in their order.
    void sort();

    object_id_t object_id() const override { return class_id; }
    owned<Object> clone() const override;
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

protected:
    // The first place of a sorted list whose element is not below `wanted`.
    std::size_t lower_bound(const Object* wanted) const;
    int compare_elements(const Object* a, const Object* b) const;

private:
    std::deque<owned<Object>> elements_;
    compare_fn compare_ = nullptr;
};

template <class T> bool zq_clist::holds_only() const {
    for (std::size_t i = 0; i < count(); ++i) {
        if (!get_as<T>(i))
            return false;
    }
    return true;
}

// Every way of adding an element puts it at its sorted place, before its equals.
class zq_sorted_list : public zq_clist {
public:
    void init(compare_fn compare);

    std::optional<std::size_t> find(const Object& wanted) const override;
    void insert_before(owned<Object> element, std::size_t index) override;
    void set(std::size_t, owned<Object> element) override { insert(std::move(element)); }
    void move(std::size_t, std::size_t) override {}
};

class zq_queue : public zq_clist {
public:
    void enqueue(owned<Object> element) { append(std::move(element)); }
    // Null when the queue is empty.
    owned<Object> dequeue() { return remove(0); }
};

class zq_string_list : public zq_clist {
public:
    void init() { zq_clist::init(compare_texts); }

    void add_string(std::string_view text) { append(make<zq_data_string>(text)); }
    const std::string* string_at(std::size_t index) const;
};

class zq_sorted_string_list : public zq_sorted_list {
public:
    void add_string(std::string_view text) { insert(make<zq_data_string>(text)); }
    // The stored text that compares equal, or null.
    const std::string* find_string(std::string_view text) const;
};

} // namespace zq
