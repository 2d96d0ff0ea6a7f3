#include "viewers/search/replace_bytes.h"

#include "core/exception.h"
#include "ui/progress.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset block_size = 0x10000;

class zq_replace_bin_context {
public:
    zq_replace_bin_context(zq_streamfile& file, file_offset offset, file_offset old_size, byte_span bytes)
        : file_(file), offset_(offset), bytes_(bytes), old_tail_(offset + old_size), new_tail_(offset + bytes.size()) {
        check(old_tail_ <= file.get_size());
        if (new_tail_ != old_tail_)
            tail_size_ = file.get_size() - old_tail_;
        if (grows())
            check(file.extend(new_tail_ + tail_size_) == 0);
    }

    bool is_moving() const { return moved_ < tail_size_; }

    // A growing file is moved from its end, a shrinking one from the front, so that nothing unmoved is overwritten.
    void move_block() {
        buffer_.resize(std::min(block_size, tail_size_ - moved_));
        const file_offset place = grows() ? tail_size_ - moved_ - buffer_.size() : moved_;
        check(file_.read_at(old_tail_ + place, buffer_) == buffer_.size());
        check(file_.write_all_at(new_tail_ + place, buffer_) == 0);
        moved_ += buffer_.size();
    }

    void finish() {
        while (is_moving())
            move_block();
        check(file_.write_all_at(offset_, bytes_) == 0);
        if (new_tail_ < old_tail_)
            check(file_.truncate(new_tail_ + tail_size_) == 0);
    }

private:
    bool grows() const { return new_tail_ > old_tail_; }

    void check(bool succeeded) const {
        if (!succeeded)
            throw zq_msg_exception("cant replace, write error (ofs=%08x)", offset_);
    }

    zq_streamfile& file_;
    file_offset offset_;
    byte_span bytes_;
    file_offset old_tail_;
    file_offset new_tail_;
    file_offset tail_size_ = 0; // of what has to move
    file_offset moved_ = 0;
    byte_vector buffer_;
};

} // namespace

bool replace_bytes(zq_streamfile& file, file_offset offset, file_offset old_size, byte_span bytes) {
    zq_replace_bin_context context(file, offset, old_size, bytes);
    const bool undisturbed = !context.is_moving() || run_with_progress([&context](zq_text& progress) {
        progress.set_text("replacing...\n");
        context.move_block();
        return context.is_moving();
    });
    context.finish();
    return undisturbed;
}

} // namespace zq
