#include "viewers/text/line_table.h"

#include <algorithm>
#include <iterator>

namespace zq {
namespace {

constexpr std::size_t block_size = 0x10000;
constexpr file_offset resident_size = 0x1000000;

std::size_t fingerprint_of(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

void line_table::load(zq_streamfile& source) {
    source_ = &source;
    blocks_.clear();
    fetched_.clear();

    const file_offset source_size = source.get_size();
    std::string buffer(block_size, '\0');
    bool at_end = false;
    for (file_offset offset = 0; !at_end; offset += blocks_.back().size()) {
        const std::size_t wanted = std::min<file_offset>(block_size, source_size - offset);
        std::string_view bytes(buffer.data(), source.read_at(offset, mutable_bytes_of(buffer).first(wanted)));
        damaged_ = bytes.size() < wanted;
        at_end = damaged_ || offset + bytes.size() == source_size;

        block& lines = blocks_.emplace_back();
        lines.breaks = find_line_breaks(bytes);
        if (at_end)
            lines.breaks.push_back({bytes.size(), 0});
        lines.breaks.shrink_to_fit();
        bytes = bytes.substr(0, lines.size());
        lines.source_offset = offset;
        lines.in_memory = offset < resident_size;
        if (lines.in_memory)
            lines.bytes = bytes;
        else
            lines.fingerprint = fingerprint_of(bytes);
    }
    renumber_from(0);
}

void line_table::rebase_on(zq_streamfile& source) {
    source_ = &source;
    for (block& lines : blocks_)
        lines.source_offset = lines.offset;
}

zq_ltextfile_line line_table::record(std::size_t line) const {
    const block& lines = blocks_[block_of_line(line)];
    const std::size_t start = lines.start_of(line);
    const line_break& end = lines.break_of(line);
    return {lines.offset + start, end.text_end() - start, end.lineend_length};
}

std::string_view line_table::text(std::size_t line) const {
    const block& lines = blocks_[block_of_line(line)];
    const std::size_t start = lines.start_of(line);
    return content_of(lines).substr(start, lines.break_of(line).text_end() - start);
}

std::string_view line_table::bytes_at(file_offset offset) const {
    if (offset >= size())
        return {};
    const block& lines = block_at(offset);
    return content_of(lines).substr(offset - lines.offset);
}

std::size_t line_table::line_at(file_offset offset) const {
    const block& lines = block_at(offset);
    const auto end = std::partition_point(lines.breaks.begin(), lines.breaks.end() - 1,
                                          [&](const line_break& each) { return each.next <= offset - lines.offset; });
    return lines.first_line + (end - lines.breaks.begin());
}

text_fragment line_table::replace(text_range range, const text_fragment& inserted) {
    const std::size_t first = block_of_line(range.start.line);
    const std::size_t last = block_of_line(range.end.line);
    text_fragment removed = copy(range.start, range.end);

    text_fragment lines = copy({blocks_[first].first_line, 0}, range.start);
    lines.append(inserted);
    lines.append(copy(range.end, {blocks_[last].first_line + blocks_[last].breaks.size(), 0}));
    replace_blocks(first, last, lines);
    return removed;
}

std::size_t line_table::block_of_line(std::size_t line) const {
    const bool is_recent = recent_block_ < blocks_.size() &&
                           line - blocks_[recent_block_].first_line < blocks_[recent_block_].breaks.size();
    if (!is_recent)
        recent_block_ = std::ranges::upper_bound(blocks_, line, {}, &block::first_line) - blocks_.begin() - 1;
    return recent_block_;
}

const line_table::block& line_table::block_at(file_offset offset) const {
    return *std::prev(std::ranges::upper_bound(blocks_, offset, {}, &block::offset));
}

std::string_view line_table::content_of(const block& lines) const {
    if (lines.in_memory)
        return lines.bytes;
    if (fetched_fingerprint_ != lines.fingerprint || fetched_.size() != lines.size()) {
        fetched_.resize(lines.size());
        fetched_fingerprint_ = lines.fingerprint;
        if (source_->read_at(lines.source_offset, mutable_bytes_of(fetched_)) != fetched_.size() ||
            fingerprint_of(fetched_) != lines.fingerprint) {
            std::ranges::fill(fetched_, ' ');
            damaged_ = true;
        }
    }
    return fetched_;
}

// `to` may be the start of the line after the last.
text_fragment line_table::copy(text_pos from, text_pos to) const {
    text_fragment result;
    while (from < to) {
        const block& lines = blocks_[block_of_line(from.line)];
        const std::size_t end_line = lines.first_line + lines.breaks.size();
        const text_pos stop = std::min(to, text_pos{end_line, 0});
        const std::size_t start = lines.start_of(from.line) + from.column;
        for (std::size_t line = from.line; line < stop.line; ++line)
            result.breaks.push_back(lines.break_of(line).moved(start, result.bytes.size()));
        result.bytes += content_of(lines).substr(start, lines.start_of(stop.line) + stop.column - start);
        from = stop;
    }
    return result;
}

void line_table::replace_blocks(std::size_t first, std::size_t last, const text_fragment& lines) {
    std::vector<block> fresh;
    for (std::size_t start = 0, next_break = 0; next_break < lines.breaks.size(); start += fresh.back().size()) {
        // A block may grow to twice its size, or typing into a full one would split off crumbs.
        const bool takes_rest = lines.bytes.size() - start <= 2 * block_size;
        block& part = fresh.emplace_back();
        do
            part.breaks.push_back(lines.breaks[next_break++].moved(start, 0));
        while (next_break < lines.breaks.size() && (takes_rest || part.size() < block_size));
        part.bytes = lines.bytes.substr(start, part.size());
    }
    if (first == last && fresh.size() == 1) {
        blocks_[first] = std::move(fresh.front());
    } else {
        const auto place = blocks_.erase(blocks_.begin() + first, blocks_.begin() + last + 1);
        blocks_.insert(place, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
    renumber_from(first);
}

void line_table::renumber_from(std::size_t first) {
    for (std::size_t i = std::max<std::size_t>(first, 1); i < blocks_.size(); ++i) {
        const block& previous = blocks_[i - 1];
        blocks_[i].first_line = previous.first_line + previous.breaks.size();
        blocks_[i].offset = previous.offset + previous.size();
    }
}

} // namespace zq
