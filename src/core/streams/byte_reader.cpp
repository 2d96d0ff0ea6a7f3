/*
 * Reads integers, bytes and text through one cursor over a file or a memory block. Both sources
 * meet in read(), which checks the range first and moves the position only once the bytes are
 * there. Copies share the borrowed source but have their own position, which is what at() and
 * slice() build on.
 */
#include "core/streams/byte_reader.h"

#include "core/strings.h"

#include <algorithm>
#include <array>

namespace zq {

byte_reader::byte_reader(zq_streamfile& file, byte_order order, file_offset position)
    : file_(&file), order_(order), position_(position), end_(file.get_size()) {}

byte_reader::byte_reader(byte_span block, byte_order order, file_offset position)
    : block_(block), order_(order), position_(position), end_(block.size()) {}

void byte_reader::require(file_offset size) const {
    // Comparing with what remains avoids a sum of position and size, which could overflow.
    if (size > remaining())
        throw truncated_data();
}

void byte_reader::read(mutable_byte_span buffer) {
    if (buffer.empty())
        return;
    require(buffer.size());
    // `end_` was taken when the reader was made, so a file that has shrunk since then shows up as
    // a short read.
    if (!file_)
        std::copy_n(block_.data() + position_, buffer.size(), buffer.data());
    else if (file_->read_at(position_, buffer) != buffer.size())
        throw truncated_data();
    position_ += buffer.size();
}

std::uint64_t byte_reader::integer(std::size_t size) {
    std::array<std::uint8_t, sizeof(std::uint64_t)> buffer{};
    const auto bytes = mutable_byte_span(buffer).first(size);
    read(bytes);
    return read_int64_in_order(bytes, order_);
}

byte_vector byte_reader::bytes(file_offset size) {
    require(size);
    byte_vector result(size);
    read(result);
    return result;
}

std::string byte_reader::text(file_offset size) {
    return std::string(text_of(bytes(size)));
}

std::string byte_reader::padded_text(file_offset size) {
    return std::string(up_to_nul(text_of(bytes(size))));
}

std::string byte_reader::string_p() {
    return text(u8());
}

std::string byte_reader::string_z(std::size_t max_length) {
    constexpr std::size_t piece_size = 64;
    std::array<char, piece_size> buffer{};
    std::string result;
    while (result.size() < max_length) {
        require(1);
        const auto piece = std::span(buffer).first(std::min({piece_size, max_length - result.size(), remaining()}));
        // Reading through a copy lets this reader advance only past the characters used. A string
        // of 70 takes a piece of 64, then 6 and its NUL. If `max_length` is reached first, the
        // position stays right after the last character taken.
        at(position_).read(mutable_bytes_of(piece));
        const std::string_view characters = up_to_nul({piece.data(), piece.size()});
        result += characters;
        skip(characters.size());
        if (characters.size() < piece.size()) {
            skip(1);
            break;
        }
    }
    return result;
}

void byte_reader::skip(file_offset size) {
    // The position stops at the largest offset instead of wrapping round to the start.
    position_ += std::min(size, std::numeric_limits<file_offset>::max() - position_);
}

byte_reader byte_reader::at(file_offset position) const {
    byte_reader other = *this;
    other.seek(position);
    return other;
}

byte_reader byte_reader::slice(file_offset size) {
    require(size);
    byte_reader part = *this;
    skip(size);
    // The smaller value matters for an empty slice taken beyond the end, which must not get a
    // later end than its parent.
    part.end_ = std::min(position_, end_);
    return part;
}

std::uint64_t byte_reader::count_that_fits(std::uint64_t count, file_offset record_size) const {
    // With 50 bytes left, 100 records of 12 bytes become 4. A record size of zero gives none, and
    // no division by zero.
    return record_size == 0 ? 0 : std::min(count, remaining() / record_size);
}

} // namespace zq
