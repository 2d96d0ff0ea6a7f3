/*
 * Translates between offsets in the image and offsets in the LE file, page by page, and passes the
 * work on to the wrapped file. Reads, writes and control requests for a range rest on map_offset:
 * for_each_piece calls it again and again and hands each contiguous run to a callback. The page
 * list is fixed in init, so the image can neither grow nor shrink.
 */
#include "formats/le/le_page_file.h"

#include <algorithm>
#include <cerrno>

namespace zq {

void zq_le_page_file::init(zq_streamfile& file, std::vector<le_page> pages, std::uint32_t page_size) {
    zq_layer_streamfile::init(file);
    pages_ = std::move(pages);
    page_size_ = page_size;
    // The last page with image bytes sets the end: pages of 0x1000 with image sizes 0x1000, 0 and
    // 0x234 give 0x2234. The sizes must be filled in before init.
    for (file_offset index = 0; index < pages_.size(); ++index) {
        if (pages_[index].image_size > 0)
            image_end_ = index * page_size_ + pages_[index].image_size;
    }
}

std::optional<zq_le_page_file::piece> zq_le_page_file::map_offset(file_offset image_offset) const {
    if (image_offset >= image_end_) // as is every offset with a page size of 0
        return std::nullopt;
    const le_page& page = pages_[image_offset / page_size_];
    const file_offset inside = image_offset % page_size_;
    if (inside >= page.image_size)
        return std::nullopt;
    return piece{page.offset + inside, page.image_size - inside};
}

std::optional<file_offset> zq_le_page_file::unmap_offset(file_offset offset) const {
    // Pages can lie in the file in any order, so they are tried one by one, and the first match
    // wins if two share bytes. Bytes behind a short last page belong to no page, hence the smaller
    // of the two sizes.
    for (file_offset index = 0; index < pages_.size(); ++index) {
        const le_page& page = pages_[index];
        if (offset >= page.offset && offset - page.offset < std::min(page.image_size, page.file_size))
            return index * page_size_ + (offset - page.offset);
    }
    return std::nullopt;
}

template <class Move>
file_offset zq_le_page_file::for_each_piece(file_offset offset, file_offset size, Move move) const {
    file_offset done = 0;
    while (done < size) {
        std::optional<piece> next = map_offset(offset + done);
        if (!next)
            break;
        // With full pages of 0x1000, a request for 0x20 bytes at 0xff0 is done as two pieces of
        // 0x10.
        next->size = std::min(next->size, size - done);
        const std::size_t moved = move(*next, done);
        done += moved;
        if (moved < next->size)
            break;
    }
    return done;
}

std::size_t zq_le_page_file::read_at(file_offset offset, mutable_byte_span buffer) {
    return for_each_piece(offset, buffer.size(), [&](piece part, std::size_t done) {
        return wrapped().read_at(part.offset, buffer.subspan(done, part.size));
    });
}

std::size_t zq_le_page_file::write_at(file_offset offset, byte_span data) {
    return for_each_piece(offset, data.size(), [&](piece part, std::size_t done) {
        return wrapped().write_at(part.offset, data.subspan(done, part.size));
    });
}

file_offset zq_le_page_file::get_size() const {
    return std::max(wrapped().get_size(), image_end_);
}

// A size of the image says nothing about the size of the file.
int zq_le_page_file::extend(file_offset) {
    return EINVAL;
}

int zq_le_page_file::truncate(file_offset) {
    return EINVAL;
}

int zq_le_page_file::control_args(file_request& request) {
    // "Is there anything to save?" must also see the edits that lie in no page.
    const bool about_all = request.offset == 0 && request.length >= get_size();
    // Restore goes by pieces even for the whole image, so it is asked of the pages alone. Other
    // commands go down with their offset as it came.
    if ((request.command == file_command::is_modified && !about_all) || request.command == file_command::restore)
        return control_range(request);
    return wrapped().control_args(request);
}

int zq_le_page_file::control_range(file_request& request) {
    int error = 0;
    request.flag = false;
    const file_offset covered = for_each_piece(request.offset, request.length, [&](piece part, std::size_t) {
        file_request below{.command = request.command, .offset = part.offset, .length = part.size, .bit = request.bit};
        error = wrapped().control_args(below);
        request.flag = below.flag;
        // Answering 0 ends the walk at the first error or the first modified piece.
        return error != 0 || request.flag ? 0 : part.size;
    });
    // A walk that stops short without either has met a hole or the end of the image.
    return error == 0 && !request.flag && covered < request.length ? EFAULT : error;
}

} // namespace zq
