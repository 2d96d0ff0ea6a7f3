#pragma once
// A stream of LZO1X blocks, each {raw length, packed length, packed bytes} with 32-bit big-endian lengths.

#include "core/streams/stream.h"

namespace zq {

// Works in one direction: the wrapped stream is either readable or writable.
class zq_compressed_stream : public zq_layer_stream {
public:
    void init(maybe_owned<zq_stream> stream, std::size_t block_size);
    // Writes the last block. A failure is left as the wrapped stream's error value.
    void done() override;

    std::size_t read(mutable_byte_span buffer) override;
    std::size_t write(byte_span data) override;

private:
    bool flush_block();
    bool read_block();

    std::size_t block_size_ = 0;
    byte_vector incoming_;
    std::size_t handed_out_ = 0;
    byte_vector outgoing_;
};

} // namespace zq
