/*
 * Turns numbers, strings and byte runs into the plain bytes of the stream and back. An integer
 * passes through an eight-byte buffer cut to the size of its field, in the order that the virtual
 * number_order() names, so a derived encoding can change the order alone. Numbers and binary data
 * are read through get_raw(), which marks the stream as failed on a short read. From then on the
 * getters read nothing more and return zero, false or empty values.
 */
#include "core/store/object_stream_bin.h"

#include "core/byte_order.h"
#include "core/fatal.h"
#include "core/streams/stream_strings.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::size_t growth_step = 0x10000;

using number_buffer = std::array<std::uint8_t, sizeof(qword)>;

mutable_byte_span number_field(number_buffer& buffer, std::size_t size) {
    check_invariant(std::has_single_bit(size) && size <= buffer.size(), "size is 1, 2, 4 or 8");
    return {buffer.data(), size};
}

} // namespace

bool zq_object_stream_bin::get_raw(mutable_byte_span buffer) {
    if (!failed() && read_exactly(buffer))
        return true;
    fail();
    return false;
}

qword zq_object_stream_bin::get_number(std::size_t size, field_name) {
    number_buffer buffer{};
    const mutable_byte_span field = number_field(buffer, size);
    return get_raw(field) ? read_int64_in_order(field, number_order()) : 0;
}

bool zq_object_stream_bin::get_bool(field_name name) {
    return get_number(byte_field, name) != 0;
}

std::string zq_object_stream_bin::get_string(field_name) {
    std::optional<std::string> text = failed() ? std::nullopt : read_string_z(*this);
    if (!text)
        fail();
    return std::move(text).value_or("");
}

byte_vector zq_object_stream_bin::get_binary_alloc(std::size_t size, field_name) {
    byte_vector data;
    // Memory grows only as data really arrive, so a damaged size fails at the end of the stream
    // instead of reserving it all at once. A size of 0x18000 is read as 0x10000 and then 0x8000
    // bytes.
    while (data.size() < size) {
        const std::size_t step = std::min(size - data.size(), growth_step);
        data.resize(data.size() + step);
        if (!get_raw(mutable_byte_span(data).last(step)))
            return {};
    }
    return data;
}

void zq_object_stream_bin::put_number(qword value, std::size_t size, notation, field_name) {
    number_buffer buffer{};
    const mutable_byte_span field = number_field(buffer, size);
    write_int_in_order(field, value, number_order());
    put_raw(field);
}

void zq_object_stream_bin::put_bool(bool value, field_name name) {
    put_int_dec(value, byte_field, name);
}

void zq_object_stream_bin::put_string(std::string_view text, field_name) {
    if (const int error = write_string_z(*this, text))
        set_error(error);
}

void zq_object_stream_bin::put_binary(byte_span data, field_name) {
    put_raw(data);
}

} // namespace zq
