#include "core/byte_order.h"

#include "core/fatal.h"

namespace zq {

// Cuts each field off the front of the record in layout order: 0x84 is a 4-byte integer to
// convert, 0x04 four plain bytes to skip.
void convert_struct_to_host(mutable_byte_span record, struct_layout layout, byte_order order) {
    for (const std::uint8_t field : layout) {
        const std::size_t size = field & ~integer_field;
        check_invariant(size <= record.size(), "the layout fits the record");
        if (field & integer_field) {
            check_invariant(std::has_single_bit(size) && size <= sizeof(qword), "size is 1, 2, 4 or 8");
            const mutable_byte_span bytes = record.first(size);
            // The value is read whole before any byte is overwritten.
            write_int_in_order(bytes, read_int64_in_order(bytes, order), host_byte_order);
        }
        record = record.subspan(size);
    }
}

} // namespace zq
