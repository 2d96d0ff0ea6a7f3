/*
 * Turns error values into text for the user, and gives streams their copy loop and the plain
 * handling of mode and failure.
 */
#include "core/streams/stream.h"

#include "core/format.h"
#include "sys/path.h"
#include "sys/refusal.h"

#include <cerrno>
#include <cstring>

namespace zq {
namespace {

constexpr std::size_t copy_buffer_size = 0x10000;

} // namespace

std::string error_text(int error) {
    // The mark is taken off for the inner call, which then yields the reason alone.
    if ((error & temporary_folder_flag) != 0)
        return fmt_string("error creating temporary file in %s (%s)", sys_temporary_folder(),
                          error_text(error & ~temporary_folder_flag));
    const int number = error_number_of(error);
    std::string refusal = refusal_text(number);
    return refusal.empty() ? std::strerror(number) : refusal;
}

int zq_stream::copy_to(zq_stream& destination) {
    set_error(0); // so that a failed read can be told from the end of the data
    byte_vector buffer(copy_buffer_size);
    for (;;) {
        const std::size_t count = read(buffer);
        if (const int error = destination.write_all(byte_span(buffer).first(count)))
            return error;
        // Tested after the write, so bytes that came before a failed read are still copied. For
        // 0x18000 bytes the second read brings 0x8000 and ends the loop.
        if (count < buffer.size())
            return get_error();
    }
}

bool zq_stream::set_access_mode(access_mode mode) {
    access_mode_ = mode;
    return true;
}

int zq_stream::failure() const {
    const int error = get_error();
    return error ? error : system_error(EIO);
}

} // namespace zq
