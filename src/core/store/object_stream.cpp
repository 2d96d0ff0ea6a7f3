/*
 * Implements what the encodings have in common: typed fields become calls of the virtual
 * get_number() and put_number(), and objects are stored as an id followed by their own fields.
 * Loading is recursive: get_object() reads the id, load_object() builds the object and calls its
 * load() with this same stream, which may ask for further objects. An error is kept in the stream,
 * so callers can test it once at the end.
 */
#include "core/store/object_stream.h"

#include "core/atom.h"
#include "core/fatal.h"

#include <algorithm>

namespace zq {
namespace {

// The deepest honest nesting is a registry path of 255 characters: three objects for each of 128 directories.
constexpr unsigned max_nesting = 512;

} // namespace

void zq_object_stream::get_binary(mutable_byte_span buffer, field_name name) {
    byte_vector data = get_binary_alloc(buffer.size(), name);
    // After an error or at the end of the data fewer bytes may have come; the rest of the buffer
    // is filled with zeros.
    data.resize(buffer.size());
    std::ranges::copy(data, buffer.begin());
}

owned<Object> zq_object_stream::get_object(field_name name) {
    owned<Object> object;
    get_plain_object(name, [&](object_id_t id) { object = load_object(id); });
    // Drops an object that was loaded only in part, and one read after an earlier error.
    return failed() ? nullptr : std::move(object);
}

owned<Object> zq_object_stream::load_object(object_id_t id) {
    if (!atom_exists(id))
        return nullptr;
    const auto build = atom_lookup<object_builder>(id);
    // Unlike an unknown id, one that is known but leads to no builder is malformed content. The
    // depth limit bounds the recursion through load().
    if (!build || depth_ == max_nesting) {
        fail();
        return nullptr;
    }
    owned<Object> object = build();
    ++depth_;
    // Marks the stream even if load() found a fault that the stream itself could not see, such as
    // data that do not fit a node's type.
    if (object->load(*this) != 0)
        fail();
    --depth_;
    return object;
}

void zq_object_stream::put_int_dec(std::uint32_t value, std::size_t size, field_name name) {
    // Extended so that ffffffff is written as -1 in decimal; low_dword() cuts it back to 32 bits
    // on reading. put_int_hex() leaves the upper half zero.
    put_number(static_cast<qword>(sign_extend(value, dword_bits)), size, notation::decimal, name);
}

void zq_object_stream::put_int_hex(std::uint32_t value, std::size_t size, field_name name) {
    put_number(value, size, notation::hexadecimal, name);
}

void zq_object_stream::put_qword_dec(qword value, field_name name) {
    put_number(value, sizeof value, notation::decimal, name);
}

void zq_object_stream::put_qword_hex(qword value, field_name name) {
    put_number(value, sizeof value, notation::hexadecimal, name);
}

void zq_object_stream::put_object(const Object* object, field_name name) {
    const object_id_t id = object ? object->object_id() : no_object_id;
    // Checked before anything is written, since an object without a builder could be stored but
    // not loaded again.
    check_invariant(!object || atom_lookup<object_builder>(id), "a stored class is registered");
    put_plain_object(id, name, [&] {
        if (object)
            object->store(*this);
    });
}

int zq_object_stream::fail() {
    set_error(failure());
    return get_error();
}

void zq_object_stream::put_raw(byte_span data) {
    // A short write is an error too, as part of a field would put the reader out of step.
    if (write(data) != data.size())
        set_error(failure());
}

} // namespace zq
