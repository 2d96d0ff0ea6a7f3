#pragma once
// The typed fields through which objects store and load themselves, whatever the encoding.
//
// Names, and the choice of "dec" or "hex", show only in the text encoding; sizes (1, 2 or 4 bytes) only in the others.
// After the first error, reads give zeros and empty values, so a load may read on and check once; a loop over a stored
// count must stop on failed(), and must not reserve room for that count.

#include "core/object.h"
#include "core/qword.h"
#include "core/streams/stream.h"

#include <string>
#include <string_view>

namespace zq {

using field_name = std::string_view;

class zq_object_stream : public zq_layer_stream {
public:
    std::uint32_t get_int_dec(std::size_t size, field_name name = {}) { return get_int_hex(size, name); }
    std::uint32_t get_int_hex(std::size_t size, field_name name = {}) { return low_dword(get_number(size, name)); }
    qword get_qword_dec(field_name name = {}) { return get_qword_hex(name); }
    qword get_qword_hex(field_name name = {}) { return get_number(sizeof(qword), name); }
    virtual bool get_bool(field_name name = {}) = 0;
    virtual std::string get_string(field_name name = {}) = 0;
    // Allocates only as far as the data really go.
    virtual byte_vector get_binary_alloc(std::size_t size, field_name name = {}) = 0;
    void get_binary(mutable_byte_span buffer, field_name name = {});
    void get_separator() {}

    // Null for a stored null, for an id that nothing is registered under, and after an error.
    owned<Object> get_object(field_name name = {});
    // As get_object(), but an object of another class is an error.
    template <class T> owned<T> get_optional_object_as(field_name name = {});
    // As get_optional_object_as(), but null is an error too.
    template <class T> owned<T> get_object_as(field_name name = {});

    void put_int_dec(std::uint32_t value, std::size_t size, field_name name = {});
    void put_int_hex(std::uint32_t value, std::size_t size, field_name name = {});
    void put_qword_dec(qword value, field_name name = {});
    void put_qword_hex(qword value, field_name name = {});
    virtual void put_bool(bool value, field_name name = {}) = 0;
    // A text ends at its first NUL.
    virtual void put_string(std::string_view text, field_name name = {}) = 0;
    // The size is not stored: the reader has to know it.
    virtual void put_binary(byte_span data, field_name name = {}) = 0;
    void put_object(const Object* object, field_name name = {});

    // For data that is stored as objects but kept as plain values. `get_fields(id)` and `put_fields()` stand in for
    // load() and store(); no builder is asked, and the id of a stored null is no_object_id.
    template <class GetFields> void get_plain_object(field_name name, GetFields get_fields);
    template <class PutFields> void put_plain_object(object_id_t id, field_name name, PutFields put_fields);

    // Comments for the reader of the text encoding.
    virtual void put_info(std::string_view) {}
    virtual void put_separator() {}

    // Bracket a record of fixed size. They mean something only in the in-memory encoding.
    virtual file_offset record_start(std::size_t) { return 0; }
    virtual void record_end(file_offset) {}

    bool failed() const { return get_error() != 0; }
    // Marks the content as malformed and answers the error value: `return stream.fail();`.
    virtual int fail();
    // The line of the first error in the text encoding, else 0.
    virtual unsigned get_error_line() const { return 0; }

protected:
    enum class notation { decimal, hexadecimal };

    virtual qword get_number(std::size_t size, field_name name) = 0;
    // A signed value arrives sign-extended.
    virtual void put_number(qword value, std::size_t size, notation how, field_name name) = 0;

    virtual void get_object_start(field_name) {}
    virtual void get_object_end() {}
    virtual void put_object_start(field_name) {}
    virtual void put_object_end() {}

    void put_raw(byte_span data);

private:
    owned<Object> load_object(object_id_t id);

    unsigned depth_ = 0;
};

template <class GetFields> void zq_object_stream::get_plain_object(field_name name, GetFields get_fields) {
    get_object_start(name);
    get_fields(object_id_t{get_int_hex(sizeof(object_id_t), "id")});
    get_object_end();
}

template <class PutFields>
void zq_object_stream::put_plain_object(object_id_t id, field_name name, PutFields put_fields) {
    put_object_start(name);
    put_int_hex(id, sizeof id, "id");
    put_fields();
    put_object_end();
}

template <class T> owned<T> zq_object_stream::get_optional_object_as(field_name name) {
    owned<Object> object = get_object(name);
    owned<T> result = take_as<T>(object);
    if (object)
        fail();
    return result;
}

template <class T> owned<T> zq_object_stream::get_object_as(field_name name) {
    owned<T> result = get_optional_object_as<T>(name);
    if (!result)
        fail();
    return result;
}

} // namespace zq
