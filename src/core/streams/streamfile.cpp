/*
 * Builds the sequential calls on read_at() and write_at() by keeping a position, and supplies the
 * answers of a file that lacks an operation. Commands travel as one request through
 * control_args(), whose result tells whether the answer in it counts. Layers find or replace the
 * innermost file by recursing down the chain.
 */
#include "core/streams/streamfile.h"

#include "sys/file_status.h"

#include <algorithm>
#include <cerrno>

namespace zq {

std::optional<std::uint8_t> zq_streamfile::byte_at(file_offset offset) {
    std::uint8_t byte = 0;
    return read_at(offset, {&byte, 1}) == 1 ? std::optional(byte) : std::nullopt;
}

byte_vector zq_streamfile::bytes_at(file_offset offset, file_offset size) {
    const file_offset end = get_size();
    // At offset 90 of a 100-byte file, a request for 50 gives 10 bytes. The offset is compared
    // first so that the subtraction can't go below zero.
    byte_vector bytes(offset < end ? std::min(size, end - offset) : 0);
    // Drops the rest of the buffer if the read falls short.
    bytes.resize(read_at(offset, bytes));
    return bytes;
}

int zq_streamfile::write_all_at(file_offset offset, byte_span data) {
    return write_at(offset, data) == data.size() ? 0 : failure();
}

std::size_t zq_streamfile::read(mutable_byte_span buffer) {
    const std::size_t count = read_at(position_, buffer);
    // Moves by what was really read, so the next read goes on right after a short one.
    position_ += count;
    return count;
}

std::size_t zq_streamfile::write(byte_span data) {
    const std::size_t count = write_at(position_, data);
    position_ += count;
    return count;
}

int zq_streamfile::seek(file_offset offset) {
    position_ = offset;
    return 0;
}

int zq_streamfile::extend(file_offset) {
    return ENOSYS;
}

int zq_streamfile::truncate(file_offset) {
    return ENOSYS;
}

int zq_streamfile::file_status(zq::file_status& status) const {
    status = {};
    status.size = get_size();
    status.mark_valid(status_field::size);
    return 0;
}

int zq_streamfile::get_save_target(const save_target*&) const {
    return ENOTSUP;
}

int zq_streamfile::control_args(file_request&) {
    return ENOSYS;
}

int zq_streamfile::control(file_command command, file_offset offset, file_offset length) {
    file_request request{command, offset, length};
    return control_args(request);
}

bool zq_streamfile::query(file_request request) {
    // The result is checked first, since `flag` may already be set in a request that nothing
    // answers.
    return control_args(request) == 0 && request.flag;
}

file_offset zq_streamfile::memory_to_save() {
    file_request request{file_command::memory_to_save};
    return control_args(request) == 0 ? request.length : 0;
}

zq_streamfile* zq_layer_streamfile::get_layered() const {
    // Null means that the file below is no layer, so it is the innermost itself.
    zq_streamfile* innermost = file_->get_layered();
    return innermost ? innermost : file_.get();
}

void zq_layer_streamfile::set_layered(maybe_owned<zq_streamfile>&& file) {
    // Passed down until a layer's file is no layer. Replacing it any higher would drop the layers
    // between.
    if (file_->get_layered())
        file_->set_layered(std::move(file));
    else
        file_ = std::move(file);
}

std::string display_name(const zq_streamfile& file) {
    const std::string name = file.get_filename();
    return name.empty() ? "Untitled" : name;
}

} // namespace zq
