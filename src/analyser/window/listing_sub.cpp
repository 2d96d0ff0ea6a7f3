/*
 * Produces listing lines on demand by turning locators into listing positions, letting the output
 * object render or move, and turning the result back into a locator. Searching works on the bytes
 * of the file instead and maps matches back to addresses. `init` must run first, because it sets
 * the analyser and the output object that the other methods use.
 */
#include "analyser/window/listing_sub.h"

#include "viewers/search/range_search.h"

#include <algorithm>

namespace zq {

void zq_analy_sub::init(zq_streamfile& file, const Analyser& analyser, listing_range range) {
    zq_sub::init(file);
    analyser_ = &analyser;
    output_.emplace(analyser);
    // A high end below the low one is raised to it, so 20 to 10 becomes 20 to 20 and the range is
    // never reversed.
    range_ = {range.low, std::max(range.low, range.high)};
}

std::optional<tagged_line> zq_analy_sub::get_line(line_locator line) {
    tagged_line text;
    return output_->line_text(text, position_of(line)) ? std::optional(std::move(text)) : std::nullopt;
}

int zq_analy_sub::next_line(line_locator& line, int count) {
    listing_position position = position_of(line);
    const int moved = output_->next_lines(position, count, range_.high);
    line = line_of(position);
    return moved;
}

int zq_analy_sub::prev_line(line_locator& line, int count) {
    listing_position position = position_of(line);
    const int moved = output_->prev_lines(position, count, range_.low);
    line = line_of(position);
    return moved;
}

// Every address has a line, so a line is lost only when its address has fewer than before.
line_locator zq_analy_sub::closest_line(line_locator line) {
    const Address at = address_of(line);
    return line_of({at, std::min(line.extra, output_->line_count(at) - 1)});
}

std::optional<line_locator> zq_analy_sub::offset_to_line(file_offset offset) {
    const Address at = analyser_->address_at_file_offset(offset);
    return at.is_valid() ? std::optional(line_of({at})) : std::nullopt;
}

std::optional<file_offset> zq_analy_sub::line_to_offset(line_locator line) {
    return analyser_->file_offset_of(address_of(line));
}

owned<zq_search_result> zq_analy_sub::search(const zq_search_request& request, file_offset start, file_offset end) {
    // A match that starts at no address is dropped, and the search resumes one byte after its
    // start or at the next listed offset beyond that.
    for (auto from = next_listed_offset(start); from;) {
        auto match = search_file_range(request, *from, end, file(), 0, file().get_size());
        if (!match || offset_to_line(match->offset))
            return match;
        from = next_listed_offset(match->offset + 1);
    }
    return nullptr;
}

// Skips the stretches of the file that lie outside every initialised interval.
std::optional<file_offset> zq_analy_sub::next_listed_offset(file_offset offset) const {
    std::optional<file_offset> nearest;
    for (const auto& [start, end] : analyser_->initialized().intervals()) {
        const auto first = analyser_->file_offset_of(start);
        // The end of an interval is exclusive, so its last byte lies one address before it.
        const auto last = analyser_->file_offset_of(end.plus(-1));
        // For a stretch at offsets 400 to 5ff, offset 450 gives 450 itself and offset 100 gives
        // 400. The minimum over the intervals is taken, so they need not come in file order.
        if (first && last && std::max(*first, *last) >= offset)
            nearest = std::min(nearest.value_or(max_file_size), std::max(std::min(*first, *last), offset));
    }
    return nearest;
}

} // namespace zq
