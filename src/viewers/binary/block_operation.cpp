#include "viewers/binary/block_operation.h"

#include "core/fatal.h"
#include "eval/expression.h"
#include "ui/progress.h"
#include "viewers/element_context.h"
#include "viewers/layers/edit_memory.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset elements_per_step = 1024;

constexpr eval_function_desc block_functions[] = {
    element_context::readbyte, element_context::read16le, element_context::read32le,
    element_context::read16be, element_context::read32be, element_context::readstring,
};

// Copies those bytes of `source`, which lie at `source_start` in the file, that fall within `target`, which lies at
// `target_start`.
void copy_overlap(byte_span source, file_offset source_start, mutable_byte_span target, file_offset target_start) {
    const file_offset from = std::max(source_start, target_start);
    const file_offset to = std::min(source_start + source.size(), target_start + target.size());
    if (from < to)
        std::ranges::copy(source.subspan(from - source_start, to - from), target.begin() + (from - target_start));
}

// The place being operated on, with a block of the file around it that is read in one piece. Elements are set in the
// block, where the functions that read the file see them, and are written to the file together when the block moves on
// and when the operation ends.
class block_place : public element_context {
public:
    // The name is that of the operation in the message of a write error.
    block_place(zq_streamfile& file, file_offset start, std::string_view operation)
        : element_context(file, start, block_functions), operation_(operation), held_start_(start) {}

    // The bytes from the offset to the end of the block, where there is room for at least one element of the size.
    // Elements set there are held once the place has advanced past them.
    mutable_byte_span room_for(std::size_t element_size) {
        if (element_size != held_size_ || offset() + element_size > block_end()) [[unlikely]]
            prepare_for(element_size);
        return mutable_byte_span(block_).subspan(offset() - block_start_);
    }

    static constexpr std::size_t block_size = 0x10000;

    [[nodiscard]] std::string_view operation() const { return operation_; }

    // Throws zq_msg_exception for the first element that could not be written; those before it are written.
    void write_held() {
        const byte_span bytes = held();
        const file_offset start = std::exchange(held_start_, offset());
        if (const std::size_t written = file().write_at(start, bytes); written != bytes.size()) {
            const file_offset failed = start + written / held_size_ * held_size_;
            fail_to_write(failed, std::min<file_offset>(held_size_, offset() - failed));
        }
    }

protected:
    std::size_t read_file(file_offset offset, mutable_byte_span buffer) override {
        const std::size_t count = file().read_at(offset, buffer);
        copy_overlap(held(), held_start_, buffer.first(count), offset);
        return count;
    }

private:
    file_offset block_end() const { return block_start_ + block_.size(); }

    byte_span held() const {
        if (held_start_ == offset())
            return {};
        return byte_span(block_).subspan(held_start_ - block_start_, offset() - held_start_);
    }

    // The held elements are all of one size, so that a failed write can tell which of them failed. The place only moves
    // forward, so the block always starts at or before it.
    void prepare_for(std::size_t element_size) {
        const file_offset start = offset();
        const file_offset end = start + element_size;
        if (element_size != held_size_)
            write_held();
        held_size_ = element_size;
        if (end <= block_end())
            return;
        write_held();
        // Aligned, unless the element would cross its end.
        block_start_ = start & ~file_offset{block_size - 1};
        if (end > block_start_ + block_size)
            block_start_ = start;
        block_.resize(std::max(block_size, element_size));
        block_.resize(file().read_at(block_start_, block_));
        show_window(block_start_, block_);
        // Where the file can't be read, it can't be written either.
        if (end > block_end())
            fail_to_write(start, element_size);
    }

    [[noreturn]] void fail_to_write(file_offset element_start, file_offset element_size) const {
        throw zq_msg_exception("%s(): write error at pos %08x, size %08x", operation_, element_start, element_size);
    }

    std::string_view operation_;
    byte_vector block_;
    file_offset block_start_ = 0;
    file_offset held_start_; // the elements from here to the place are set in the block and not yet written
    std::size_t held_size_ = 0;
};

class zq_blockop_context {
public:
    zq_blockop_context(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                       std::string_view expression)
        : start_(start), end_(end), element_(element), expression_text_(expression),
          place_(file, start, is_string() ? "blockop_str" : "blockop_int"), expression_(expression, place_) {
        evaluate();
        variable_ = place_.was_consulted();
    }

    bool step(zq_text& progress) {
        constexpr file_offset hundred = 100;
        const auto percent = static_cast<int>((place_.offset() - start_) * hundred / (end_ - start_));
        if (std::exchange(shown_percent_, percent) != percent) {
            progress.set_text(fmt_string("operating (%s %s)... %d%% complete", variable_ ? "variable" : "constant",
                                         is_string() ? "string" : "integer", percent));
        }
        try {
            switch (element_) {
            case block_element::byte: return put_numbers<sizeof(std::uint8_t)>();
            case block_element::word: return put_numbers<sizeof(std::uint16_t)>();
            case block_element::dword: return put_numbers<sizeof(std::uint32_t)>();
            default: return put_strings();
            }
        } catch (...) {
            // What was computed before the failure is written, as each element is written before the next is computed.
            place_.write_held();
            throw;
        }
    }

    // After the last step, or after the user cancelled.
    void finish() { place_.write_held(); }

    // The most that a step may add to the edits.
    [[nodiscard]] file_offset edits_of_step() const {
        const file_offset element_size = is_string() ? text_.size() : sizeof(std::uint32_t);
        return std::max<file_offset>(elements_per_step * element_size, block_place::block_size);
    }

    [[noreturn]] void stop_for_memory() const {
        throw zq_msg_exception("%s(): not enough memory for more edits, stopped at pos %08x", place_.operation(),
                               place_.offset());
    }

private:
    bool is_string() const { return element_ == block_element::string; }

    // A step's worth of each kind of element; false when the block is done. An expression that has not asked for the
    // place or read the file in its first evaluation never will, as no part of it is skipped.
    template <std::size_t Size> bool put_numbers() {
        try {
            for (file_offset done = 0; done != elements_per_step;) {
                const file_offset left = end_ - place_.offset();
                if (left <= Size) { // the last element, perhaps cut short
                    write_int_in_order(place_.room_for(left).first(left), number_, byte_order::little_endian);
                    place_.advance(left);
                    return false;
                }
                // The whole elements before the last one, as far as the block and the step go. The place is counted
                // here and given to the context only for an evaluation, as the loop is bound by its trips to memory.
                const mutable_byte_span room = place_.room_for(Size);
                const file_offset count = std::min({room.size() / Size, (left - 1) / Size, elements_per_step - done});
                file_offset offset = place_.offset();
                std::uint64_t index = place_.index();
                for (std::uint8_t* at = room.data(); at != room.data() + count * Size; at += Size) {
                    write_int_in_order(std::span<std::uint8_t, Size>(at, Size), number_, byte_order::little_endian);
                    offset += Size;
                    ++index;
                    if (variable_) {
                        place_.move_to(offset, index);
                        number_ = expression_.evaluate_integer();
                    }
                }
                place_.move_to(offset, index);
                done += count;
            }
        } catch (const eval_error& error) {
            throw evaluation_failure(error);
        }
        return true;
    }

    bool put_strings() {
        for (int i = 0; i != elements_per_step; ++i) {
            const byte_span element = bytes_of(text_).first(part_below(end_, place_.offset(), text_.size()));
            std::ranges::copy(element, place_.room_for(element.size()).begin());
            place_.advance(element.size());
            if (place_.offset() == end_)
                return false;
            if (variable_)
                evaluate();
        }
        return true;
    }

    void evaluate() {
        try {
            if (is_string())
                text_ = expression_.evaluate().to_text();
            else
                number_ = expression_.evaluate_integer();
        } catch (const eval_error& error) {
            throw evaluation_failure(error);
        }
        if (is_string() && text_.empty())
            throw zq_msg_exception("blockop_str(): empty string at pos %08x", place_.offset());
    }

    zq_msg_exception evaluation_failure(const eval_error& error) const {
        return zq_msg_exception("error evaluating '%s': %s at %d", expression_text_, error.message(), error.position());
    }

    file_offset start_;
    file_offset end_;
    block_element element_;
    std::string_view expression_text_;
    block_place place_;
    eval_expression expression_;
    bool variable_ = false;
    // The value of the element at the place.
    std::uint64_t number_ = 0;
    std::string text_;
    int shown_percent_ = -1;
};

} // namespace

void operate_on_block(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                      std::string_view expression) {
    check_invariant(start < end, "start < end");
    if (const file_offset size = file.get_size(); end > size)
        throw zq_msg_exception("end offset %08qx lies beyond the end of the file (%08qx)", end, size);
    zq_blockop_context context(file, start, end, element, expression);
    bool memory_ran_short = false;
    std::ignore = run_with_progress([&](zq_text& progress) {
        try {
            const memory_bounded_work work;
            ensure_memory_for_edits(file, context.edits_of_step());
            return context.step(progress);
        } catch (const memory_short&) {
            memory_ran_short = true;
            return false;
        }
    });
    context.finish();
    if (memory_ran_short)
        context.stop_for_memory();
}

} // namespace zq
