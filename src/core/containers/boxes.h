#pragma once
// Plain values as objects, so that the object containers can hold and store them, and their compare functions.

#include "core/bytes.h"
#include "core/object.h"

#include <string>

namespace zq {

class zq_data_uint : public Object {
public:
    static constexpr object_id_t class_id = make_id("DAT\x00");

    void init(std::uint32_t initial) { value = initial; }

    object_id_t object_id() const override { return class_id; }
    owned<Object> clone() const override { return make<zq_data_uint>(value); }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    std::uint32_t value = 0;
};

class zq_data_dword : public zq_data_uint {
public:
    static constexpr object_id_t class_id = make_id("DAT\x01");

    object_id_t object_id() const override { return class_id; }
    owned<Object> clone() const override { return make<zq_data_dword>(value); }
};

// Cannot be stored.
class zq_data_ptr : public Object {
public:
    void init(void* initial) { value = initial; }

    owned<Object> clone() const override { return make<zq_data_ptr>(value); }

    void* value = nullptr;
};

// The size is not stored: load() reads as many bytes as the box holds already.
class zq_data_mem : public Object {
public:
    static constexpr object_id_t class_id = make_id("DAT\x02");

    void init(byte_span initial) { value.assign(initial.begin(), initial.end()); }

    object_id_t object_id() const override { return class_id; }
    owned<Object> clone() const override { return make<zq_data_mem>(value); }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    byte_vector value;
};

class zq_data_string : public Object {
public:
    static constexpr object_id_t class_id = make_id("STR\x00");

    void init(std::string_view initial) { value = initial; }

    object_id_t object_id() const override { return class_id; }
    owned<Object> clone() const override { return make<zq_data_string>(value); }
    std::string to_text() const override { return value; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    std::string value;
};

// By the first object's own compare().
int compare_objects(const Object& a, const Object& b);
int compare_signed(const Object& a, const Object& b);
int compare_unsigned(const Object& a, const Object& b);
// By unsigned bytes.
int compare_texts(const Object& a, const Object& b);
int compare_texts_nocase(const Object& a, const Object& b);
// Boxed numbers by their lcg_hash(). Not registered, so not for a container that is stored.
int compare_by_hash(const Object& a, const Object& b);

} // namespace zq
