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

class zq_blockop_context {
public:
    zq_blockop_context(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                       std::string_view expression)
        : file_(file), start_(start), end_(end), element_(element), text_(expression),
          place_(file, start, block_functions), expression_(expression, place_) {
        if (!is_string())
            value_.resize(integer_size(element));
        evaluate();
    }

    bool step(zq_text& progress) {
        constexpr file_offset hundred = 100;
        progress.set_text(fmt_string("operating (%s %s)... %d%% complete", is_variable() ? "variable" : "constant",
                                     is_string() ? "string" : "integer",
                                     (place_.offset() - start_) * hundred / (end_ - start_)));
        for (int i = 0; i != elements_per_step; ++i) {
            write();
            if (place_.offset() == end_)
                return false;
            if (is_variable())
                evaluate();
        }
        return true;
    }

private:
    bool is_string() const { return element_ == block_element::string; }
    bool is_variable() const { return place_.was_consulted(); }

    void evaluate() {
        try {
            const eval_value value = expression_.evaluate();
            if (is_string())
                value_ = value.to_text();
            else
                write_int_in_order(mutable_bytes_of(value_), value.to_int(), byte_order::little_endian);
        } catch (const eval_error& error) {
            throw zq_msg_exception("error evaluating '%s': %s at %d", text_, error.message(), error.position());
        }
        if (value_.empty())
            throw zq_msg_exception("blockop_str(): empty string at pos %08x", place_.offset());
    }

    void write() {
        const byte_span bytes = bytes_of(value_).first(std::min<file_offset>(value_.size(), end_ - place_.offset()));
        if (file_.write_at(place_.offset(), bytes) != bytes.size())
            throw zq_msg_exception("%s(): write error at pos %08x, size %08x",
                                   is_string() ? "blockop_str" : "blockop_int", place_.offset(), bytes.size());
        place_.advance(bytes.size());
    }

    zq_streamfile& file_;
    file_offset start_;
    file_offset end_;
    block_element element_;
    std::string_view text_;
    element_context place_;
    eval_expression expression_;
    std::string value_; // the bytes of the element at place_
};

} // namespace

void operate_on_block(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                      std::string_view expression) {
    check_invariant(start < end, "start < end");
    zq_blockop_context context(file, start, end, element, expression);
    std::ignore = run_with_progress([&context](zq_text& progress) { return context.step(progress); });
}

} // namespace zq
