#include "viewers/search/range_search.h"

#include "core/statistics.h"
#include "eval/expression.h"
#include "ui/progress.h"
#include "viewers/element_context.h"
#include "viewers/search/byte_pattern.h"

#include <algorithm>

namespace zq {
namespace {

// Blocks start small, as a replace-all mostly finds its next match nearby. The first one is smaller than the heap's
// large requests, before each of which it tidies up its lists of small chunks.
constexpr std::size_t first_block_size = 0x200;
constexpr std::size_t max_block_size = 0x40000;
constexpr int evaluations_per_step = 256;

// Memory that begins on a cache line, into which the host copies a file's bytes markedly faster: the copy takes most of
// the time of a search.
class read_buffer {
public:
    mutable_byte_span first(std::size_t size) {
        lines_.resize((size + line_size - 1) / line_size);
        return {reinterpret_cast<std::uint8_t*>(lines_.data()), size};
    }

private:
    static constexpr std::size_t line_size = 64;
    struct alignas(line_size) line {
        std::uint8_t bytes[line_size];
    };
    std::vector<line> lines_;
};

owned<zq_physical_search_result> search_bytes(const zq_search_request& request, zq_streamfile& file, file_offset start,
                                              file_offset end) {
    if (request.text().empty() || request.text().size() > max_block_size)
        return nullptr;
    byte_pattern pattern(bytes_of(request.text()), request.get_case() == letter_case::insensitive);
    read_buffer buffer;
    std::size_t block_size = first_block_size;
    file_offset offset = start;
    owned<zq_physical_search_result> result;

    const bool finished = run_with_progress([&](zq_text& progress) {
        // The buffer reaches as far beyond the block as a match that begins in it can.
        const std::size_t positions = std::min<file_offset>(block_size, end - offset);
        const mutable_byte_span block = buffer.first(positions + pattern.size() - 1);
        const std::size_t count = file.read_at(offset, block);
        if (const auto index = pattern.find_in(block.first(count))) {
            result = make<zq_physical_search_result>(offset + *index, pattern.size());
            return false;
        }
        if (count < block.size() && offset + count < file.get_size())
            throw zq_msg_exception("%s", read_error_text(block.size(), count, offset));
        offset += positions;
        block_size = std::min(block_size * 2, max_block_size);
        progress.set_text(fmt_string("%d %%", rounded_percent(offset - start, end - start)));
        return count == block.size() && offset < end;
    });
    return finished ? std::move(result) : nullptr;
}

eval_value call_entropy(eval_value_list args, eval_context&) {
    return eval_value::from_int(randomness_estimate(bytes_of(args[0].to_text())));
}

eval_value call_entropy2(eval_value_list args, eval_context&) {
    return eval_value::from_float(byte_entropy(bytes_of(args[0].to_text())));
}

constexpr eval_function_desc search_functions[] = {
    {"entropy", call_entropy, {eval_param_type::string}},
    {"entropy2", call_entropy2, {eval_param_type::string}},
    element_context::readbyte,
    element_context::readstring,
};

bool holds(eval_expression& condition) {
    try {
        return condition.evaluate().to_int() != 0;
    } catch (const eval_error& error) {
        throw_search_eval_error(error);
    }
}

// Progress is counted from `base`.
owned<zq_physical_search_result> search_expression(const zq_search_request& request, zq_streamfile& file,
                                                   file_offset base, file_offset start, file_offset end) {
    element_context place(file, start, search_functions);
    eval_expression condition(request.text(), place);
    owned<zq_physical_search_result> result;

    const bool finished = run_with_progress([&](zq_text& progress) {
        for (int i = 0; i != evaluations_per_step && place.offset() < end; ++i, place.advance(1)) {
            if (holds(condition)) {
                result = make<zq_physical_search_result>(place.offset(), 1);
                return false;
            }
        }
        progress.set_text(fmt_string("%d %% done", rounded_percent(place.offset() - base, end - base)));
        return place.offset() < end;
    });
    return finished ? std::move(result) : nullptr;
}

} // namespace

int rounded_percent(file_offset part, file_offset whole) {
    constexpr file_offset hundred = 100;
    return static_cast<int>((part * hundred + whole / 2) / whole);
}

void throw_search_eval_error(const eval_error& error) {
    throw zq_msg_exception("eval error at pos %d: %s", error.position(), error.message());
}

owned<zq_physical_search_result> search_file_range(const zq_search_request& request, file_offset start, file_offset end,
                                                   zq_streamfile& file, file_offset base, file_offset size) {
    start = std::max(start, base);
    end = std::min(end, base + size);
    if (start >= end || request.cls() != search_class::physical)
        return nullptr;
    if (dynamic_cast<const zq_expr_search_request*>(&request))
        return search_expression(request, file, base, start, end);
    return search_bytes(request, file, start, end);
}

} // namespace zq
