/*
 * Serves reads and writes at an offset by cutting the block down to what follows the offset and
 * copying as much as fits. A short count, not an error, marks the end of the data. The fixed
 * window ends there for writes too, while the growing buffer is first resized to take the whole
 * write and subtracts its base from offsets before it touches the content.
 */
#include "core/streams/memory_file.h"

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

template <class Byte> std::span<Byte> tail_from(std::span<Byte> block, file_offset offset) {
    // An offset past the end becomes the size and gives an empty span; subspan() itself must not
    // be asked to start beyond the block.
    return block.subspan(std::min<file_offset>(offset, block.size()));
}

std::size_t copy_what_fits(byte_span from, mutable_byte_span to) {
    const std::size_t count = std::min(from.size(), to.size());
    std::copy_n(from.data(), count, to.data());
    return count;
}

} // namespace

std::size_t zq_memmap_file::read_at(file_offset offset, mutable_byte_span buffer) {
    return copy_what_fits(tail_from(readable_, offset), buffer);
}

std::size_t zq_memmap_file::write_at(file_offset offset, byte_span data) {
    return copy_what_fits(data, tail_from(writable_, offset));
}

int zq_memmap_file::seek(file_offset offset) {
    return zq_streamfile::seek(std::min(offset, get_size()));
}

void zq_mem_file::init(byte_vector content, access_mode mode, file_offset base) {
    content_ = std::move(content);
    base_ = base;
    (void)set_access_mode(mode);
}

std::size_t zq_mem_file::read_at(file_offset offset, mutable_byte_span buffer) {
    return offset < base_ ? 0 : copy_what_fits(tail_from(get_buf(), offset - base_), buffer);
}

std::size_t zq_mem_file::write_at(file_offset offset, byte_span data) {
    // Without this, an empty write beyond the end would still grow the buffer.
    if (data.empty())
        return 0;
    // Tested before the subtraction and the sum, so neither can wrap. With base 0x100, 8 bytes at
    // 0x104 need a size of 12; a gap before the data fills with zeros.
    const int error = offset < base_ || offset > max_file_size ? EINVAL : extend(offset - base_ + data.size());
    if (error) {
        set_error(error);
        return 0;
    }
    return copy_what_fits(data, tail_from(mutable_byte_span(content_), offset - base_));
}

int zq_mem_file::seek(file_offset offset) {
    return offset < base_ ? EINVAL : zq_streamfile::seek(offset);
}

bool zq_mem_file::set_access_mode(access_mode mode) {
    // Every change of mode rewinds. init() relies on it: with a base above 0, position 0 lies
    // before the content and reads nothing.
    seek(base_);
    return zq_streamfile::set_access_mode(mode);
}

int zq_mem_file::extend(file_offset size) {
    return size > get_size() ? resize(size) : 0;
}

int zq_mem_file::truncate(file_offset size) {
    return resize(size);
}

int zq_mem_file::resize(file_offset size) {
    if (size > max_file_size)
        return EFBIG;
    content_.resize(size);
    return 0;
}

int zq_null_file::only_zero(file_offset value) {
    return value == 0 ? 0 : EINVAL;
}

} // namespace zq
