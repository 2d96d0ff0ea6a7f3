#include "viewers/binary/block_operation.h"

#include "core/fatal.h"
#include "eval/expression.h"
#include "ui/progress.h"
#include "viewers/element_context.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int elements_per_step = 1024;

constexpr eval_function_desc block_functions[] = {
    element_context::readbyte, element_context::read16le, element_context::read32le,
    element_context::read16be, element_context::read32be, element_context::readstring,
};

std::size_t integer_size(block_element element) {
    switch (element) {
    case block_element::byte: return sizeof(std::uint8_t);
    case block_element::word: return sizeof(std::uint16_t);
    default: return sizeof(std::uint32_t);
    }
}

// How much of [offset, offset + length) lies below `limit`.
file_offset part_below(file_offset limit, file_offset offset, file_offset length) {
    return offset < limit ? std::min(length, limit - offset) : 0;
}

// Copies those bytes of `source`, which lie at `source_start` in the file, that fall within `target`, which lies at
// `target_start`.
void copy_overlap(byte_span source, file_offset source_start, mutable_byte_span target, file_offset target_start) {
    const file_offset from = std::max(source_start, target_start);
    const file_offset to = std::min(source_start + source.size(), target_start + target.size());
    if (from < to)
        std::ranges::copy(source.subspan(from - source_start, to - from), target.begin() + (from - target_start));
}

// The place being operated on, with a block of the file around it that is read in one piece. Elements are set in the
// block and written to the file together, when the block moves on and at the end of each step; until then the functions
// that read the file see them there.
class block_place : public element_context {
public:
    // The name is that of the operation in the message of a write error.
    block_place(zq_streamfile& file, file_offset start, std::string_view operation)
        : element_context(file, start, block_functions), operation_(operation), held_start_(start), held_end_(start) {}

    // Sets the element at the offset and moves past it.
    void put(byte_span element) {
        const file_offset start = offset();
        if (element.size() != held_size_ || start < block_start_ || start + element.size() > block_end())
            prepare_for(element.size());
        std::ranges::copy(element, block_.begin() + (start - block_start_));
        held_end_ = start + element.size();
        advance(element.size());
    }

    // Throws zq_msg_exception for the first element that could not be written; those before it are written.
    void write_held() {
        const byte_span bytes = held();
        const file_offset start = std::exchange(held_start_, held_end_);
        if (const std::size_t written = file().write_at(start, bytes); written != bytes.size()) {
            const file_offset failed = start + written / held_size_ * held_size_;
            fail_to_write(failed, std::min<file_offset>(held_size_, held_end_ - failed));
        }
    }

protected:
    std::size_t read_file(file_offset offset, mutable_byte_span buffer) override {
        const std::size_t count = file().read_at(offset, buffer);
        copy_overlap(held(), held_start_, buffer.first(count), offset);
        return count;
    }

private:
    static constexpr std::size_t block_size = 0x10000;

    file_offset block_end() const { return block_start_ + block_.size(); }

    byte_span held() const {
        if (held_start_ == held_end_)
            return {};
        return byte_span(block_).subspan(held_start_ - block_start_, held_end_ - held_start_);
    }

    // The held elements are all of one size, so that a failed write can tell which of them failed.
    void prepare_for(std::size_t element_size) {
        write_held();
        held_size_ = element_size;
        const file_offset start = offset();
        const file_offset end = start + element_size;
        if (start >= block_start_ && end <= block_end())
            return;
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
    file_offset held_start_; // the elements set in the block and not yet written
    file_offset held_end_;
    std::size_t held_size_ = 0;
};

class zq_blockop_context {
public:
    zq_blockop_context(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                       std::string_view expression)
        : start_(start), end_(end), element_(element), text_(expression),
          place_(file, start, is_string() ? "blockop_str" : "blockop_int"), expression_(expression, place_) {
        if (!is_string())
            value_.resize(integer_size(element));
        evaluate();
    }

    bool step(zq_text& progress) {
        constexpr file_offset hundred = 100;
        progress.set_text(fmt_string("operating (%s %s)... %d%% complete", is_variable() ? "variable" : "constant",
                                     is_string() ? "string" : "integer",
                                     (place_.offset() - start_) * hundred / (end_ - start_)));
        bool more = true;
        try {
            more = put_elements();
        } catch (...) {
            // What was computed before the failure is written, as each element is written before the next is computed.
            place_.write_held();
            throw;
        }
        place_.write_held();
        return more;
    }

private:
    bool is_string() const { return element_ == block_element::string; }
    bool is_variable() const { return place_.was_consulted(); }

    // A step's worth; false when the block is done.
    bool put_elements() {
        for (int i = 0; i != elements_per_step; ++i) {
            place_.put(bytes_of(value_).first(part_below(end_, place_.offset(), value_.size())));
            if (place_.offset() == end_)
                return false;
            if (is_variable())
                evaluate();
        }
        return true;
    }

    void evaluate() {
        try {
            if (is_string())
                value_ = expression_.evaluate().to_text();
            else
                write_int_in_order(mutable_bytes_of(value_), expression_.evaluate_integer(), byte_order::little_endian);
        } catch (const eval_error& error) {
            throw zq_msg_exception("error evaluating '%s': %s at %d", text_, error.message(), error.position());
        }
        if (value_.empty())
            throw zq_msg_exception("blockop_str(): empty string at pos %08x", place_.offset());
    }

    file_offset start_;
    file_offset end_;
    block_element element_;
    std::string_view text_;
    block_place place_;
    eval_expression expression_;
    std::string value_; // the bytes of the element at place_
};

} // namespace

void operate_on_block(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                      std::string_view expression) {
    check_invariant(start < end, "start < end");
    if (const file_offset size = file.get_size(); end > size)
        throw zq_msg_exception("end offset %08x lies beyond the end of the file (%08x)", end, size);
    zq_blockop_context context(file, start, end, element, expression);
    std::ignore = run_with_progress([&context](zq_text& progress) { return context.step(progress); });
}

} // namespace zq
