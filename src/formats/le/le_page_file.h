#pragma once
// The layer that shows the pages of an LE file as one image, wherever and in whatever order the file holds them. An
// image offset is page index * page size + offset in the page.

#include "core/streams/streamfile.h"

#include <vector>

namespace zq {

struct le_page {
    file_offset offset = 0;       // in the LE file
    std::uint32_t file_size = 0;  // there
    std::uint32_t image_size = 0; // the bytes of its object that lie in it; the rest of the page is a hole in the image
};

// Reads and writes stop at a hole.
class zq_le_page_file : public zq_layer_streamfile {
public:
    // Bytes that lie together both in the image and in the LE file.
    struct piece {
        file_offset offset; // in the LE file
        std::size_t size;
    };

    void init(zq_streamfile& file, std::vector<le_page> pages, std::uint32_t page_size);

    // From that image offset to the end of its page's part of the image.
    std::optional<piece> map_offset(file_offset image_offset) const;
    std::optional<file_offset> unmap_offset(file_offset offset) const;

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    std::size_t write_at(file_offset offset, byte_span data) override;
    // That of the LE file, unless the image reaches further.
    file_offset get_size() const override;
    int extend(file_offset size) override;
    int truncate(file_offset size) override;
    int control_args(file_request& request) override;

private:
    // Calls `move(piece, bytes before it)` until that answers less than the piece's size; gives the sum of its answers.
    template <class Move> file_offset for_each_piece(file_offset offset, file_offset size, Move move) const;
    int control_range(file_request& request);

    std::vector<le_page> pages_;
    std::uint32_t page_size_ = 0;
    file_offset image_end_ = 0;
};

} // namespace zq
