/*
 * Cuts a text into blocks of whole lines and finds lines and offsets by binary search, first among
 * the blocks and then inside one. Breaks count from the start of their block, so an edit rewrites
 * the blocks it touches and merely shifts `first_line` and `offset` of the later ones.
 * `content_of` supplies a block's bytes for reading, from memory or from the source, where the
 * fingerprint tells whether they are still the same. `load` has to come first: it leaves at least
 * one block, which the lookups count on.
 */
#include "viewers/text/line_table.h"

#include <algorithm>
#include <iterator>

namespace zq {
namespace {

constexpr std::size_t block_size = 0x10000;

std::size_t fingerprint_of(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

void line_table::load(zq_streamfile& source) {
    source_ = &source;
    blocks_.clear();
    fetched_fingerprint_.reset();

    // Cleared so that an older error is not taken for one of this scan when a read comes up short.
    source.set_error(0);
    const file_offset source_size = source.get_size();
    std::string buffer(block_size, '\0');
    bool at_end = false;
    // Advances by the whole lines kept, not by the bytes read. If the last break of a 10000h byte
    // read ends at fff0h, the next read starts at fff0h and gets the cut line from its beginning.
    for (file_offset offset = 0; !at_end; offset += blocks_.back().size()) {
        const std::size_t wanted = std::min<file_offset>(block_size, source_size - offset);
        std::string_view bytes(buffer.data(), source.read_at(offset, mutable_bytes_of(buffer).first(wanted)));
        const bool came_short = bytes.size() < wanted;
        at_end = came_short || offset + bytes.size() == source_size;

        // Taken before the new block is appended, because `line_count` reads the last block and
        // the new one has no breaks yet.
        const std::size_t first_line = blocks_.empty() ? 0 : line_count();
        block& lines = blocks_.emplace_back();
        lines.first_line = first_line;
        // A short read ends the text in either case, but it counts as a loss only if the source
        // reports an error.
        lines.lost = came_short && source.get_error() != 0;
        lines.breaks = find_line_breaks(bytes);
        // Closes the last line with a break of no length. An empty file thus gets one block with
        // one empty line.
        if (at_end)
            lines.breaks.push_back({bytes.size(), 0});
        lines.breaks.shrink_to_fit();
        // Trimmed before the copy or the fingerprint is made, since `content_of` later reads and
        // hashes exactly `size()` bytes.
        bytes = bytes.substr(0, lines.size());
        lines.offset = lines.source_offset = offset;
        lines.in_memory = offset < resident_text_size;
        if (lines.in_memory)
            lines.bytes = bytes;
        else
            lines.fingerprint = fingerprint_of(bytes);
    }
}

void line_table::rebase_on(zq_streamfile& source) {
    source_ = &source;
    // `offset` has followed the edits while `source_offset` still pointed into the former file.
    // The fingerprints stay valid, as the blocks outside memory were not edited.
    for (block& lines : blocks_)
        lines.source_offset = lines.offset;
}

bool line_table::damaged() const {
    return std::ranges::any_of(blocks_, &block::lost);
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
    // Fetched before `lost` is tested, because this fetch may be what finds the block lost.
    const std::string_view content = content_of(lines);
    return lines.lost ? std::string_view() : content.substr(offset - lines.offset);
}

std::size_t line_table::line_at(file_offset offset) const {
    const block& lines = block_at(offset);
    // Leaving out the last break makes any offset past the end fall into the last line. With
    // breaks ending at 5, 12 and 20, offset 5 belongs to the second line and offset 25 to the
    // third.
    const auto end = std::partition_point(lines.breaks.begin(), lines.breaks.end() - 1,
                                          [&](const line_break& each) { return each.next <= offset - lines.offset; });
    return lines.first_line + (end - lines.breaks.begin());
}

text_fragment line_table::replace(text_range range, const text_fragment& inserted) {
    const std::size_t index = block_of_line(range.start.line);
    // Afterwards one block holds the whole range, in memory, so the edit itself need not know
    // about block borders.
    join_in_memory(index, block_of_line(range.end.line));
    text_fragment removed = blocks_[index].replace(range, inserted);

    // For a text that shrinks these wrap around, and so do the sums.
    const std::size_t lines_added = inserted.breaks.size() - removed.breaks.size();
    const file_offset bytes_added = inserted.bytes.size() - removed.bytes.size();
    for (block& later : std::span(blocks_).subspan(index + 1)) {
        later.first_line += lines_added;
        later.offset += bytes_added;
    }
    // A block may grow to twice its size, or typing into a full one would split off crumbs.
    if (blocks_[index].size() > 2 * block_size)
        split(index);
    return removed;
}

text_fragment line_table::block::replace(text_range range, const text_fragment& inserted) {
    const std::size_t start = start_of(range.start.line) + range.start.column;
    const std::size_t end = start_of(range.end.line) + range.end.column;
    const auto first_break = breaks.begin() + (range.start.line - first_line);
    const auto end_break = breaks.begin() + (range.end.line - first_line);

    text_fragment removed{bytes.substr(start, end - start), {first_break, end_break}};
    // A fragment's breaks count from its own start: cut at 10, a break at 15 becomes 5.
    move_breaks(removed.breaks, start, 0);

    bytes.replace(start, end - start, inserted.bytes);
    // With `start` 10, `end` 20 and 4 bytes inserted, a later break at 30 moves to 24. This has to
    // happen before the erase and insert below, which invalidate `end_break`.
    move_breaks({end_break, breaks.end()}, end, start + inserted.bytes.size());
    const auto added =
        breaks.insert(breaks.erase(first_break, end_break), inserted.breaks.begin(), inserted.breaks.end());
    move_breaks({added, inserted.breaks.size()}, 0, start);
    return removed;
}

std::size_t line_table::block_of_line(std::size_t line) const {
    // Edits do not update the remembered index, so it is checked against the present blocks. For a
    // line before the block the subtraction wraps around to a huge number and fails the test too.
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
        // `lost` is tested first, so a block once found lost is not read again.
        lines.lost = lines.lost || source_->read_at(lines.source_offset, mutable_bytes_of(fetched_)) != lines.size() ||
                     fingerprint_of(fetched_) != lines.fingerprint;
        fetched_fingerprint_ = lines.lost ? std::nullopt : std::optional(lines.fingerprint);
        // Blanks of the same size keep the block's breaks and columns usable.
        if (lines.lost)
            std::ranges::fill(fetched_, ' ');
    }
    return fetched_;
}

void line_table::join_in_memory(std::size_t first, std::size_t last) {
    block& joined = blocks_[first];
    // Copied before `in_memory` is set, or `content_of` would answer with the still empty `bytes`.
    if (!joined.in_memory)
        joined.bytes = content_of(joined);
    joined.in_memory = true;
    for (std::size_t i = first + 1; i <= last; ++i) {
        // The copy is needed because the view may point into `fetched_`, which the next fetch
        // overwrites. It is made before the breaks are moved out, as `content_of` takes the size
        // from them.
        joined.append({std::string(content_of(blocks_[i])), std::move(blocks_[i].breaks)});
        joined.lost = joined.lost || blocks_[i].lost;
    }
    blocks_.erase(blocks_.begin() + first + 1, blocks_.begin() + last + 1);
}

void line_table::split(std::size_t index) {
    const block whole = std::move(blocks_[index]);
    std::vector<block> parts;
    for (std::size_t start = 0, taken = 0; taken < whole.breaks.size(); start += parts.back().size()) {
        block& part = parts.emplace_back();
        part.first_line = whole.first_line + taken;
        part.offset = whole.offset + start;
        part.lost = whole.lost;
        // Takes at least one line, so a line longer than `block_size` still ends up in a part and
        // the loop advances.
        do
            part.breaks.push_back(whole.breaks[taken++]);
        while (taken < whole.breaks.size() && part.breaks.back().next < start + block_size);
        // Comes before the copy because `size()` reads the last break: with `start` 10000h, a
        // break at 20010h becomes 10010h, the length to copy.
        move_breaks(part.breaks, start, 0);
        part.bytes = whole.bytes.substr(start, part.size());
    }
    blocks_.insert(blocks_.erase(blocks_.begin() + index), std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
}

} // namespace zq
