/*
 * Implements the lists over a deque of owned pointers. prepend(), append() and insert() all go
 * through the virtual insert_before(), which is how zq_sorted_list imposes its order on them.
 * cut() and clone() return a plain zq_clist with the same compare function, whatever the class of
 * the list.
 */
#include "core/containers/list.h"

#include "core/atom.h"
#include "core/fatal.h"
#include "core/store/object_stream.h"

#include <algorithm>

namespace zq {

// Nulls equal each other and sort before real objects. Two real objects need compare_ to be set,
// which callers must see to.
int zq_clist::compare_elements(const Object* a, const Object* b) const {
    return a && b ? compare_(*a, *b) : three_way(a != nullptr, b != nullptr);
}

// A binary search, so the elements must already be sorted by compare_. Gives count() when all are
// below `wanted`.
std::size_t zq_clist::lower_bound(const Object* wanted) const {
    const auto is_below = [&](const owned<Object>& element) { return compare_elements(element.get(), wanted) < 0; };
    return std::ranges::partition_point(elements_, is_below) - elements_.begin();
}

std::optional<std::size_t> zq_clist::find(const Object& wanted) const {
    for (std::size_t i = 0; compare_ && i < count(); ++i) {
        if (compare_elements(&wanted, get(i)) == 0)
            return i;
    }
    return std::nullopt;
}

void zq_clist::insert_before(owned<Object> element, std::size_t index) {
    // Only ever grows the list: with 2 elements and index 4, places 2 and 3 become null.
    elements_.resize(std::max(count(), index));
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
}

void zq_clist::set(std::size_t index, owned<Object> element) {
    elements_.resize(std::max(count(), index + 1));
    elements_[index] = std::move(element);
}

owned<Object> zq_clist::remove(std::size_t index) {
    if (index >= count())
        return nullptr;
    owned<Object> element = std::move(elements_[index]);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    return element;
}

bool zq_clist::del_multiple(std::size_t index, std::size_t n) {
    return cut(index, n)->count() == n;
}

owned<zq_clist> zq_clist::cut(std::size_t index, std::size_t n) {
    index = std::min(index, count());
    const auto first = elements_.begin() + static_cast<std::ptrdiff_t>(index);
    // Clamped to what is left: with 5 elements, index 3 and n 10, two are moved.
    const auto last = first + static_cast<std::ptrdiff_t>(std::min(n, count() - index));
    auto part = make<zq_clist>(compare_);
    std::move(first, last, std::back_inserter(part->elements_));
    elements_.erase(first, last);
    return part;
}

void zq_clist::move(std::size_t from, std::size_t to) {
    if (from >= count() || to > count())
        return;
    // `to` is a place in the list after the removal: moving 0 to 2 in a, b, c gives b, c, a. The
    // removal stays a statement of its own because count() below must see the shorter list.
    owned<Object> element = remove(from);
    insert_before(std::move(element), std::min(to, count()));
}

// Going down, both places advance with i. Going up, each removal brings the next element to
// `from`, and each goes in at the block's last place: a, b, c, d with from 0, to 2 and n 2 becomes
// b, c, d, a and then c, d, a, b.
void zq_clist::move_multiple(std::size_t from, std::size_t to, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        move(to < from ? from + i : from, to < from ? to + i : to + n - 1);
}

void zq_clist::sort() {
    if (compare_)
        std::ranges::stable_sort(elements_, [&](auto& a, auto& b) { return compare_elements(a.get(), b.get()) < 0; });
}

owned<Object> zq_clist::clone() const {
    auto copy = make<zq_clist>(compare_);
    for (const owned<Object>& element : elements_)
        copy->append(element ? element->clone() : nullptr);
    return copy;
}

// Elements are stored from the last to the first.
int zq_clist::load(zq_object_stream& stream) {
    const object_id_t compare_id = stream.get_int_hex(dword_field);
    compare_ = atom_lookup<compare_fn>(compare_id);
    // An unknown id leaves the list without a compare function, but an id registered as another
    // kind fails the load.
    if (!compare_ && atom_exists(compare_id))
        return stream.fail();

    clear();
    for (std::uint32_t left = stream.get_int_dec(dword_field, "item_count"); left > 0; --left) {
        owned<Object> element = stream.get_object("item");
        if (stream.failed())
            break;
        elements_.push_front(std::move(element));
    }
    return stream.get_error();
}

void zq_clist::store(zq_object_stream& stream) const {
    // An unregistered compare function is written as no_object_id, so the order is lost on
    // loading.
    stream.put_int_hex(atom_reverse_lookup(compare_), dword_field);
    stream.put_int_dec(count(), dword_field, "item_count");
    for (std::size_t i = count(); i-- > 0;)
        stream.put_object(get(i), "item");
}

void zq_sorted_list::init(compare_fn compare) {
    check_invariant(compare != nullptr, "_compare_keys");
    zq_clist::init(compare);
}

std::optional<std::size_t> zq_sorted_list::find(const Object& wanted) const {
    const std::size_t index = lower_bound(&wanted);
    // If every element is below `wanted`, get() gives null here, which never equals a real object.
    return compare_elements(&wanted, get(index)) == 0 ? std::optional(index) : std::nullopt;
}

void zq_sorted_list::insert_before(owned<Object> element, std::size_t) {
    // Must come before the element is moved from, as lower_bound() reads it.
    const std::size_t index = lower_bound(element.get());
    zq_clist::insert_before(std::move(element), index);
}

const std::string* zq_string_list::string_at(std::size_t index) const {
    const auto* box = get_as<zq_data_string>(index);
    return box ? &box->value : nullptr;
}

const std::string* zq_sorted_string_list::find_string(std::string_view text) const {
    const auto index = find(*make<zq_data_string>(text));
    const auto* box = index ? get_as<zq_data_string>(*index) : nullptr;
    return box ? &box->value : nullptr;
}

} // namespace zq
