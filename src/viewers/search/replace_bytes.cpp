#include "viewers/search/replace_bytes.h"

#include "core/exception.h"
#include "ui/progress.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset block_size = 0x10000;

// The tail of a match is what lies between it and the next one, or the end of the file. A growing file is worked
// through from its end and a shrinking one from its front, so that nothing is overwritten before it has moved.
class zq_replace_bin_context {
public:
    zq_replace_bin_context(zq_streamfile& file, std::span<const file_offset> offsets, file_offset old_size,
                           byte_span bytes)
        : file_(file), offsets_(offsets), old_size_(old_size), bytes_(bytes), old_end_(file.get_size()) {
        check(offsets.back() + old_size <= old_end_, offsets.back());
        if (grows())
            check(file.extend(shifted(old_end_, offsets.size())) == 0, offsets.front());
    }

    bool is_finished() const { return replaced_ == offsets_.size(); }

    void step() {
        const std::size_t match = grows() ? offsets_.size() - 1 - replaced_ : replaced_;
        if (bytes_.size() != old_size_ && move_block_of_tail(match))
            return;
        check(file_.write_all_at(shifted(offsets_[match], match), bytes_) == 0, offsets_[match]);
        moved_ = 0;
        ++replaced_;
        if (is_finished() && bytes_.size() < old_size_)
            check(file_.truncate(shifted(old_end_, offsets_.size())) == 0, offsets_[match]);
    }

private:
    bool grows() const { return bytes_.size() > old_size_; }

    // Where a byte ends up that has this many matches before it.
    file_offset shifted(file_offset offset, std::size_t matches) const {
        return offset - matches * old_size_ + matches * bytes_.size();
    }

    // Answers whether more of the tail is left to move.
    bool move_block_of_tail(std::size_t match) {
        const file_offset start = offsets_[match] + old_size_;
        const file_offset end = match + 1 < offsets_.size() ? offsets_[match + 1] : old_end_;
        buffer_.resize(std::min(block_size, end - start - moved_));
        const file_offset block = grows() ? end - moved_ - buffer_.size() : start + moved_;
        check(file_.read_at(block, buffer_) == buffer_.size(), offsets_[match]);
        check(file_.write_all_at(shifted(block, match + 1), buffer_) == 0, offsets_[match]);
        moved_ += buffer_.size();
        return moved_ < end - start;
    }

    static void check(bool succeeded, file_offset offset) {
        if (!succeeded)
            throw zq_msg_exception("cant replace, write error (ofs=%08x)", offset);
    }

    zq_streamfile& file_;
    std::span<const file_offset> offsets_;
    file_offset old_size_;
    byte_span bytes_;
    file_offset old_end_;
    std::size_t replaced_ = 0;
    file_offset moved_ = 0; // of the tail under way
    byte_vector buffer_;
};

} // namespace

bool replace_bytes(zq_streamfile& file, std::span<const file_offset> offsets, file_offset old_size, byte_span bytes) {
    if (offsets.empty())
        return true;
    zq_replace_bin_context context(file, offsets, old_size, bytes);
    const bool undisturbed = run_with_progress([&context](zq_text& progress) {
        progress.set_text("replacing...\n");
        context.step();
        return !context.is_finished();
    });
    while (!context.is_finished())
        context.step();
    return undisturbed;
}

} // namespace zq
