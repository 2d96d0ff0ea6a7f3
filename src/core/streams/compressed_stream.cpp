/*
 * Packs written bytes into LZO1X blocks and unpacks them on reading. write() gathers bytes in
 * `outgoing_` and flushes a full block only when more data come, so the last block waits for
 * done(). read() hands out `incoming_` piece by piece and fetches the next block when it is used
 * up. The reader needs a block size no smaller than the writer's, because read_block() refuses
 * longer blocks.
 */
#include "core/streams/compressed_stream.h"

#include "core/byte_order.h"
#include "core/fatal.h"

#include <algorithm>
#include <array>

#include <lzo/lzo1x.h>

namespace zq {
namespace {

constexpr std::size_t length_size = 4;
constexpr std::size_t header_size = 2 * length_size;

// The worst case that the LZO manual gives for LZO1X.
constexpr std::size_t max_packed_size(std::size_t raw_size) {
    // Data that do not compress grow a little: 65536 bytes may need 65536 + 4096 + 67 = 69699.
    return raw_size + raw_size / 16 + 64 + 3;
}

} // namespace

void zq_compressed_stream::init(maybe_owned<zq_stream> stream, std::size_t block_size) {
    zq_layer_stream::init(std::move(stream));
    check_invariant(get_access_mode() != access_mode::read_write, "the stream works in one direction");
    check_invariant(lzo_init() == LZO_E_OK, "the LZO library matches its header");
    block_size_ = block_size;
}

void zq_compressed_stream::done() {
    // The wrapped stream is still needed here, so the flush comes before the layer is closed.
    if (!flush_block())
        set_error(failure());
    zq_layer_stream::done();
}

std::size_t zq_compressed_stream::read(mutable_byte_span buffer) {
    std::size_t total = 0;
    // The loop ends early at the end of the wrapped stream or at a block that read_block()
    // refuses, and the count so far is returned.
    while (total < buffer.size() && (handed_out_ < incoming_.size() || read_block())) {
        const std::size_t count = std::min(buffer.size() - total, incoming_.size() - handed_out_);
        std::copy_n(incoming_.data() + handed_out_, count, buffer.data() + total);
        handed_out_ += count;
        total += count;
    }
    return total;
}

std::size_t zq_compressed_stream::write(byte_span data) {
    std::size_t total = 0;
    // With a block size of 100, writing 250 bytes to an empty buffer flushes two blocks and leaves
    // 50 waiting.
    while (total < data.size() && (outgoing_.size() < block_size_ || flush_block())) {
        const byte_span piece = data.subspan(total, std::min(data.size() - total, block_size_ - outgoing_.size()));
        outgoing_.insert(outgoing_.end(), piece.begin(), piece.end());
        total += piece.size();
    }
    return total;
}

bool zq_compressed_stream::flush_block() {
    if (outgoing_.empty())
        return true;
    byte_vector work(LZO1X_1_MEM_COMPRESS);
    // The compressor is not told how much room it has, so the buffer has to fit the worst case; it
    // is trimmed afterwards.
    byte_vector block(header_size + max_packed_size(outgoing_.size()));
    lzo_uint packed_size = 0;
    lzo1x_1_compress(outgoing_.data(), outgoing_.size(), block.data() + header_size, &packed_size, work.data());
    block.resize(header_size + packed_size);
    write_int_in_order({block.data(), length_size}, outgoing_.size(), byte_order::big_endian);
    write_int_in_order({block.data() + length_size, length_size}, packed_size, byte_order::big_endian);

    if (wrapped().write_all(block) != 0)
        return false;
    outgoing_.clear();
    return true;
}

bool zq_compressed_stream::read_block() {
    std::array<std::uint8_t, header_size> header{};
    if (!wrapped().read_exactly(header))
        return false;
    const std::size_t raw_size = read_int_in_order(byte_span(header).first(length_size), byte_order::big_endian);
    const std::size_t packed_size = read_int_in_order(byte_span(header).last(length_size), byte_order::big_endian);
    // The lengths are checked before they size any buffer. An empty block is never written, so a
    // zero length means damage.
    if (raw_size == 0 || raw_size > block_size_ || packed_size == 0 || packed_size > max_packed_size(block_size_))
        return false;

    byte_vector packed(packed_size);
    if (!wrapped().read_exactly(packed))
        return false;
    byte_vector raw(raw_size);
    // Goes in as the room available and comes out as the length produced, which has to match the
    // header exactly.
    lzo_uint unpacked_size = raw_size;
    if (lzo1x_decompress_safe(packed.data(), packed_size, raw.data(), &unpacked_size, nullptr) != LZO_E_OK ||
        unpacked_size != raw_size)
        return false;

    // The reading state changes only after every check has passed.
    incoming_ = std::move(raw);
    handed_out_ = 0;
    return true;
}

} // namespace zq
