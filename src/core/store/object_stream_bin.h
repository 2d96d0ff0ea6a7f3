/*
 * Declares the binary codec, whose integers of every size go through one getter and one putter,
 * with the byte order left to a virtual method.
 */
#pragma once
// The binary encoding: big-endian integers and NUL-ended strings, with no names, tags or padding.

#include "core/byte_order.h"
#include "core/store/object_stream.h"

namespace zq {

class zq_object_stream_bin : public zq_object_stream {
public:
    bool get_bool(field_name name = {}) override;
    std::string get_string(field_name name = {}) override;
    byte_vector get_binary_alloc(std::size_t size, field_name name = {}) override;

    void put_bool(bool value, field_name name = {}) override;
    void put_string(std::string_view text, field_name name = {}) override;
    void put_binary(byte_span data, field_name name = {}) override;

protected:
    qword get_number(std::size_t size, field_name name) override;
    void put_number(qword value, std::size_t size, notation how, field_name name) override;

    virtual byte_order number_order() const { return byte_order::big_endian; }

private:
    // Fills the whole buffer or marks the stream as failed; on a stream that has already failed it
    // does not read.
    bool get_raw(mutable_byte_span buffer);
};

} // namespace zq
