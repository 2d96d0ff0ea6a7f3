/*
 * Loads, stores and orders the boxed values. Each load() ends by returning the stream's error
 * state. The number orders share compare_numbers_by() and differ only in the key that they draw
 * from a value, while the text orders compare the boxed strings.
 */
#include "core/containers/boxes.h"

#include "core/statistics.h"
#include "core/store/object_stream.h"
#include "core/strings.h"

namespace zq {
namespace {

template <class Key> int compare_numbers_by(const Object& a, const Object& b, Key key) {
    return compare_as<zq_data_uint>(a, b, [&](auto& x, auto& y) { return three_way(key(x.value), key(y.value)); });
}

} // namespace

// zq_data_dword inherits this and store(), so a change here alters how both number classes are
// stored.
int zq_data_uint::load(zq_object_stream& stream) {
    value = stream.get_int_hex(dword_field);
    return stream.get_error();
}

void zq_data_uint::store(zq_object_stream& stream) const {
    stream.put_int_hex(value, dword_field);
}

int zq_data_mem::load(zq_object_stream& stream) {
    stream.get_binary(value);
    return stream.get_error();
}

void zq_data_mem::store(zq_object_stream& stream) const {
    stream.put_binary(value);
}

int zq_data_string::load(zq_object_stream& stream) {
    value = stream.get_string();
    return stream.get_error();
}

void zq_data_string::store(zq_object_stream& stream) const {
    stream.put_string(value);
}

int compare_objects(const Object& a, const Object& b) {
    // The class of `a` alone picks the compare(), so swapping the arguments may run a different
    // one.
    return a.compare(b);
}

int compare_signed(const Object& a, const Object& b) {
    // The cast puts 0xffffffff, as -1, below 0, where compare_unsigned() puts it above.
    return compare_numbers_by(a, b, [](std::uint32_t value) { return static_cast<std::int32_t>(value); });
}

int compare_unsigned(const Object& a, const Object& b) {
    return compare_numbers_by(a, b, std::identity());
}

int compare_by_hash(const Object& a, const Object& b) {
    // Hashes are ordered as signed numbers, so one with its top bit set comes before those
    // without.
    return compare_numbers_by(a, b, [](std::uint32_t value) { return static_cast<std::int32_t>(lcg_hash(value)); });
}

int compare_texts(const Object& a, const Object& b) {
    return compare_as<zq_data_string>(a, b, [](auto& x, auto& y) { return x.value.compare(y.value); });
}

int compare_texts_nocase(const Object& a, const Object& b) {
    return compare_as<zq_data_string>(a, b, [](auto& x, auto& y) { return compare_strings_nocase(x.value, y.value); });
}

} // namespace zq
