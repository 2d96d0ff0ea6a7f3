#pragma once
// The bounds-checked reader under every parser. A read past the end throws, so a parser reads straight down and
// catches `truncated_data` once, where it can keep what it has so far.

#include "core/byte_order.h"
#include "core/exception.h"
#include "core/streams/streamfile.h"

#include <string>

namespace zq {

class truncated_data : public zq_exception {
public:
    const char* text() const noexcept override { return "unexpected end of data"; }
};

// A cheap value: a position and an end in a file or memory block that it borrows. Positions count from the start of
// that file or block, also in a slice. Only reads and slice() throw; a position may lie anywhere.
class byte_reader {
public:
    byte_reader(zq_streamfile& file, byte_order order, file_offset position = 0);
    byte_reader(byte_span block, byte_order order, file_offset position = 0);

    std::uint8_t u8() { return static_cast<std::uint8_t>(integer(sizeof(std::uint8_t))); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(integer(sizeof(std::uint16_t))); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(integer(sizeof(std::uint32_t))); }
    std::uint64_t u64() { return integer(sizeof(std::uint64_t)); }
    // An unsigned integer of at most 8 bytes.
    std::uint64_t integer(std::size_t size);

    void read(mutable_byte_span buffer);
    // These check the size against the data before they allocate.
    byte_vector bytes(file_offset size);
    std::string text(file_offset size);
    // A field of fixed size whose text ends at its first NUL.
    std::string padded_text(file_offset size);
    // Led by a one-byte length.
    std::string string_p();
    // Ended by a NUL. Gives up after `max_length` characters, so that a table of names costs a bounded time per entry.
    std::string string_z(std::size_t max_length);

    file_offset position() const { return position_; }
    file_offset remaining() const { return position_ < end_ ? end_ - position_ : 0; }
    bool at_end() const { return remaining() == 0; }
    void seek(file_offset position) { position_ = position; }
    void skip(file_offset size);
    byte_order order() const { return order_; }

    // Another reader at that position.
    byte_reader at(file_offset position) const;
    // A reader for just the next `size` bytes, which this one moves past.
    byte_reader slice(file_offset size);

    // How many of `count` records are really there. Every count from a file goes through this before a loop.
    std::uint64_t count_that_fits(std::uint64_t count, file_offset record_size) const;

private:
    void require(file_offset size) const;

    zq_streamfile* file_ = nullptr;
    byte_span block_;
    byte_order order_;
    file_offset position_;
    file_offset end_;
};

} // namespace zq
