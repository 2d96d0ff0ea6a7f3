#include "viewers/help/gunzip.h"

#include "core/byte_order.h"
#include "core/fatal.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace zq {
namespace {

// Added to the window size, it makes zlib expect a gzip header and trailer instead of its own.
constexpr int gzip_wrapper = 16;
constexpr std::size_t first_output_size = 0x10000;
constexpr std::size_t max_step = std::numeric_limits<uInt>::max();

// Running short of memory ends the program, as everywhere else.
void check_memory(int status) {
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
}

class inflater {
public:
    inflater() {
        const int status = inflateInit2(&stream_, MAX_WBITS + gzip_wrapper);
        check_memory(status);
        check_invariant(status == Z_OK, "the zlib library matches its header");
    }
    inflater(const inflater&) = delete;
    inflater& operator=(const inflater&) = delete;
    ~inflater() { inflateEnd(&stream_); }

    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
};

// zlib's mark in `data_type` that inflate stopped at the end of a header or a block.
constexpr int at_block_boundary = 128;

// The trailer ends with the size of the unpacked data, modulo 2^32. It may lie, so it only tells where to start: a
// sound file is then unpacked without growing, and a large one is refused without first filling the smaller steps.
std::size_t first_size(byte_span packed, std::size_t room) {
    constexpr std::size_t size_field = 4;
    const std::size_t told = packed.size() >= size_field
                                 ? read_int_in_order(packed.last(size_field), byte_order::little_endian)
                                 : first_output_size;
    return std::clamp(told, std::min(first_output_size, room), room);
}

unpacked_data damaged(const z_stream& stream) {
    return {.status = unpack_status::damaged, .damage = stream.msg ? stream.msg : "unknown error"};
}

} // namespace

unpacked_data gunzip(byte_span packed, const unpack_limits& limits) {
    inflater unpacker;
    z_stream& stream = unpacker.stream();
    unpacked_data result;
    std::string& data = result.data;
    // One byte past the bounds tells that there is more.
    const std::size_t room = std::min(limits.max_size, limits.max_work) + 1;
    const std::size_t start_size = first_size(packed, room);
    std::size_t produced = 0;
    std::size_t boundaries = 0;
    for (;;) {
        if (stream.avail_in == 0 && !packed.empty()) {
            const std::size_t step = std::min(packed.size(), max_step);
            // zlib's interface isn't const-correct; it only reads the input.
            stream.next_in = const_cast<Bytef*>(packed.data());
            stream.avail_in = static_cast<uInt>(step);
            packed = packed.subspan(step);
        }
        if (produced == data.size())
            data.resize(data.empty() ? start_size : std::min(room, 2 * data.size()));
        stream.next_out = reinterpret_cast<Bytef*>(data.data() + produced);
        stream.avail_out = static_cast<uInt>(std::min(data.size() - produced, max_step));
        // Stopping at the end of each header and block lets them be counted.
        const int status = inflate(&stream, Z_BLOCK);
        check_memory(status);
        produced = reinterpret_cast<char*>(stream.next_out) - data.data();
        if ((stream.data_type & at_block_boundary) != 0)
            ++boundaries;
        result.work = produced + boundaries * block_work;
        if (produced > limits.max_size)
            return {.status = unpack_status::too_large};
        if (result.work > limits.max_work)
            return {.status = unpack_status::too_much_work};
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0 && packed.empty())
                break;
            inflateReset(&stream); // another member follows
        } else if (status == Z_BUF_ERROR) {
            // There is always room for output, so it is the input that has run out.
            return {.status = unpack_status::cut_short};
        } else if (status != Z_OK) {
            return damaged(stream);
        }
    }
    data.resize(produced);
    return result;
}

} // namespace zq
