#include "viewers/search/replace_bytes.h"

#include "core/exception.h"
#include "ui/progress.h"
#include "viewers/layers/edit_memory.h"
#include "viewers/search/byte_pattern.h"
#include "viewers/search/range_search.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset block_size = 0x10000;
// A replace-all reads and searches the file this much at a time.
constexpr std::size_t scan_block_size = 0x40000;
// Replacements as long as their matches are written together with the unchanged bytes between them, up to this many,
// so that dense matches take few writes, and sparse ones don't have the whole file written again.
constexpr std::size_t longest_rewritten_gap = 0x1000;

[[noreturn]] void throw_replace_error(file_offset offset) {
    throw zq_msg_exception("cant replace, write error (ofs=%08x)", offset);
}

void check(bool succeeded, file_offset offset) {
    if (!succeeded)
        throw_replace_error(offset);
}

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

    zq_streamfile& file_;
    std::span<const file_offset> offsets_;
    file_offset old_size_;
    byte_span bytes_;
    file_offset old_end_;
    std::size_t replaced_ = 0;
    file_offset moved_ = 0; // of the tail under way
    byte_vector buffer_;
};

// The file is read from the front, and what becomes of it is written behind the reading, never ahead of it: the
// bytes that a growing file pushes beyond what has been read wait in memory. Offsets named `in` are those of the file
// as it was, those named `out` of the file as it becomes.
class replacing_scan {
public:
    replacing_scan(zq_streamfile& file, byte_pattern& pattern, file_offset start, file_offset end, byte_span bytes,
                   std::uint64_t& count)
        : file_(file), pattern_(pattern), bytes_(bytes), old_size_(file.get_size()), first_(std::min(start, old_size_)),
          end_(std::clamp(end, first_, old_size_)), read_end_(first_), input_start_(first_), in_(first_), out_(first_),
          count_(count) {}

    // Reads a block, replaces the matches in it and writes what it can.
    void step() {
        if (read_end_ < old_size_)
            read_block();
        if (searching_)
            search_block();
        if (!searching_)
            pass_on(read_end_);
        write_out(read_end_ == old_size_);
        if (in_ == old_size_ && pending().empty() && out_ < file_.get_size())
            check(file_.truncate(out_) == 0, out_);
    }

    // What is left of the file is only moved into place.
    void stop_replacing() { searching_ = false; }

    // What the edits may grow by in the next step, together with moving the rest of the file after it, which every
    // replacement that changes the size makes necessary.
    [[nodiscard]] file_offset edits_of_step() const {
        const bool moves = out_ + pending().size() != in_ || (searching_ && bytes_.size() != pattern_.size());
        const file_offset replaced = searching_ ? scan_block_size / pattern_.size() * bytes_.size() : 0;
        return pending().size() + scan_block_size + replaced + (moves ? old_size_ - in_ : 0);
    }

    // Once nothing has moved, nothing is left to move either.
    bool is_finished() const { return pending().empty() && (in_ == old_size_ || (!searching_ && in_ == out_)); }

    int percent() const {
        constexpr int all_done = 100;
        const file_offset whole = (searching_ ? end_ : old_size_) - first_;
        return whole == 0 ? all_done : rounded_percent(std::min(in_ - first_, whole), whole);
    }

private:
    bool grows() const { return bytes_.size() > pattern_.size(); }
    byte_span pending() const { return byte_span(output_).subspan(written_); }
    byte_span input_between(file_offset from, file_offset to) const {
        return byte_span(input_).subspan(from - input_start_, to - from);
    }

    void read_block() {
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(in_ - input_start_));
        input_start_ = in_;
        const std::size_t held = input_.size();
        const std::size_t wanted = std::min<file_offset>(scan_block_size, old_size_ - read_end_);
        input_.resize(held + wanted);
        const std::size_t count = file_.read_at(read_end_, mutable_byte_span(input_).subspan(held));
        input_.resize(held + count);
        read_end_ += count;
        if (count < wanted)
            keep_what_was_read();
    }

    // The rest of the file can't be read, so it can't be moved either. What has been read is written out, so that
    // none of it is lost.
    [[noreturn]] void keep_what_was_read() {
        const file_offset failed_at = read_end_;
        searching_ = false;
        pass_on(read_end_);
        write_out(true);
        throw_replace_error(failed_at);
    }

    // Every start of a match before `decided` can be told from the bytes read so far.
    void search_block() {
        const file_offset decided = std::min(end_, read_end_ - std::min<file_offset>(read_end_, pattern_.size() - 1));
        while (in_ < decided) {
            const auto found = pattern_.find_in(input_between(in_, decided + pattern_.size() - 1));
            pass_on(found ? in_ + *found : decided);
            if (!found)
                break;
            replace_match();
        }
        searching_ = decided < end_ && read_end_ < old_size_;
    }

    void replace_match() {
        // A file that can't grow is found out before anything has been written.
        if (grows() && count_ == counted_before_)
            check(file_.extend(old_size_ + bytes_.size() - pattern_.size()) == 0, in_);
        output_.insert(output_.end(), bytes_.begin(), bytes_.end());
        in_ += pattern_.size();
        ++count_;
    }

    // Bytes that stay where they are need not be written, unless they lie between two nearby replacements.
    void pass_on(file_offset to) {
        const byte_span bytes = input_between(in_, to);
        if (out_ + pending().size() == in_ && (pending().empty() || bytes.size() > longest_rewritten_gap)) {
            write_pending(pending().size());
            out_ = to;
        } else {
            output_.insert(output_.end(), bytes.begin(), bytes.end());
        }
        in_ = to;
    }

    // Up to what has been read, unless everything is to be written.
    void write_out(bool everything) {
        const std::size_t count = everything ? pending().size() : std::min(pending().size(), read_end_ - out_);
        if (out_ + count > file_.get_size())
            check(file_.extend(out_ + count) == 0, out_);
        write_pending(count);
    }

    void write_pending(std::size_t count) {
        if (count == 0)
            return;
        check(file_.write_all_at(out_, pending().first(count)) == 0, out_);
        out_ += count;
        written_ += count;
        if (written_ > output_.size() / 2) {
            output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(written_));
            written_ = 0;
        }
    }

    zq_streamfile& file_;
    byte_pattern& pattern_;
    byte_span bytes_;
    file_offset old_size_;
    file_offset first_;
    file_offset end_; // of where a match may begin
    file_offset read_end_;
    byte_vector input_; // what has been read from `input_start_` on
    file_offset input_start_;
    file_offset in_;  // what lies before has been searched and passed on
    file_offset out_; // where the pending bytes go
    byte_vector output_;
    std::size_t written_ = 0; // of `output_`
    bool searching_ = true;
    std::uint64_t& count_;
    const std::uint64_t counted_before_ = count_;
};

} // namespace

bool replace_bytes(zq_streamfile& file, std::span<const file_offset> offsets, file_offset old_size, byte_span bytes) {
    if (offsets.empty())
        return true;
    // Replacements that keep the size edit the pages around each match; the others everything behind the first, which
    // once it has begun to move must all be moved.
    const file_offset edited = bytes.size() == old_size
                                   ? std::min(offsets.size() * (bytes.size() + default_mod_page_size),
                                              offsets.back() + old_size - offsets.front())
                                   : file.get_size() - offsets.front() + offsets.size() * bytes.size();
    ensure_memory_for_edits(file, edited);
    zq_replace_bin_context context(file, offsets, old_size, bytes);
    const auto step = [&context](zq_text& progress) {
        progress.set_text("replacing...\n");
        if (!context.is_finished())
            context.step();
        return !context.is_finished();
    };
    const bool undisturbed = run_with_progress(step);
    if (!undisturbed)
        run_to_completion(step);
    return undisturbed;
}

bool replace_all_bytes(zq_streamfile& file, byte_pattern& pattern, file_offset start, file_offset end, byte_span bytes,
                       std::uint64_t& count) {
    replacing_scan scan(file, pattern, start, end, bytes, count);
    bool memory_ran_short = false;
    const bool undisturbed = run_with_progress([&](zq_text& progress) {
        try {
            const memory_bounded_work work;
            ensure_memory_for_edits(file, scan.edits_of_step());
            scan.step();
        } catch (const memory_short&) {
            // A step that an allocation cut short leaves the scan whole: what it had not passed on is passed on again.
            memory_ran_short = true;
            return false;
        }
        progress.set_text(fmt_string("replacing...\n%d %%", scan.percent()));
        return !scan.is_finished();
    });
    if (!undisturbed || memory_ran_short) {
        scan.stop_replacing();
        run_to_completion([&scan](zq_text& progress) {
            if (!scan.is_finished())
                scan.step();
            progress.set_text(fmt_string("moving the rest of the file...\n%d %%", scan.percent()));
            return !scan.is_finished();
        });
    }
    if (memory_ran_short)
        throw memory_short();
    return undisturbed;
}

} // namespace zq
