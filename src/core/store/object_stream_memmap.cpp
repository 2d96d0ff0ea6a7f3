/*
 * Writes strings and data as host pointers, each stored as a qword through the inherited number
 * encoding, and follows those pointers when reading. init() has to come first, because
 * record_start() and record_end() work on the record it stores.
 */
#include "core/store/object_stream_memmap.h"

#include "core/fatal.h"

namespace zq {

void zq_object_stream_memmap::init(zq_streamfile& record, bool duplicate) {
    zq_object_stream_bin::init(record);
    record_ = &record;
    duplicate_ = duplicate;
}

const char* zq_object_stream_memmap::get_pointer() {
    return std::bit_cast<const char*>(get_qword_hex());
}

void zq_object_stream_memmap::put_pointer(const void* pointer) {
    put_qword_hex(std::bit_cast<qword>(pointer));
}

std::string zq_object_stream_memmap::get_string(field_name) {
    const char* text = get_pointer();
    return text ? text : "";
}

byte_vector zq_object_stream_memmap::get_binary_alloc(std::size_t size, field_name) {
    const char* data = get_pointer();
    return data ? byte_vector(data, data + size) : byte_vector();
}

void zq_object_stream_memmap::put_string(std::string_view text, field_name) {
    // A list never moves its elements as it grows, so pointers already written stay good.
    put_pointer(copies_.emplace_back(text).c_str());
}

void zq_object_stream_memmap::put_binary(byte_span data, field_name name) {
    if (duplicate_)
        put_string(text_of(data), name);
    else
        put_pointer(data.data());
}

file_offset zq_object_stream_memmap::record_start(std::size_t size) {
    return record_->tell() + size;
}

void zq_object_stream_memmap::record_end(file_offset token) {
    // With a start at 100 and a size of 40 the token is 140: a shorter record is skipped to 140, a
    // longer one is fatal.
    if (record_->tell() > token)
        fatal_error_fmt("kput");
    record_->seek(token);
}

} // namespace zq
