#pragma once
// The in-memory encoding: fields laid into a plain record in host order, without padding, and with host pointers in
// place of strings and data. It is for exchanging values inside the program and never touches a file.

#include "core/store/object_stream_bin.h"
#include "core/streams/streamfile.h"

#include <list>

namespace zq {

class zq_object_stream_memmap : public zq_object_stream_bin {
public:
    // Binary data are pointed to where they lie, or with `duplicate` in a copy that lives as long as this stream.
    // Strings are always copied, for the sake of their NUL.
    void init(zq_streamfile& record, bool duplicate);

    std::string get_string(field_name name = {}) override;
    byte_vector get_binary_alloc(std::size_t size, field_name name = {}) override;

    void put_string(std::string_view text, field_name name = {}) override;
    void put_binary(byte_span data, field_name name = {}) override;

    file_offset record_start(std::size_t size) override;
    void record_end(file_offset token) override;

protected:
    byte_order number_order() const override { return host_byte_order; }

private:
    const char* get_pointer();
    void put_pointer(const void* pointer);

    zq_streamfile* record_ = nullptr;
    bool duplicate_ = false;
    std::list<std::string> copies_;
};

} // namespace zq
