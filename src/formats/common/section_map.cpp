/*
 * Maps addresses to sections and file offsets, and back. add() trims each section and enters it in
 * two sets of claims, one for addresses and one for offsets, where the earlier section keeps what
 * a later one overlaps. Lookups find the holder of a number there and use its index into the list
 * of sections.
 */
#include "formats/common/section_map.h"

#include <algorithm>

namespace zq {

// Stops at the end of the segment: from 0xfff0 in a segment ending at 0xffff, a distance of 0x20
// gives 0xffff.
Address image_section::address_within(std::uint64_t distance) const {
    return {start.kind(), start.value() + std::min(distance, start.segment_end().value() - start.value())};
}

// `taken_` keeps the disjoint runs claimed so far, `pieces_` who holds which part. If section 0
// has 0x10 to 0x1f and section 1 claims 0x20 numbers from 0x08, section 1 gets 0x08 to 0x0f and
// 0x20 to 0x27, and one run from 0x08 to 0x27 remains. Ends are inclusive, so a range may reach
// the highest number.
void section_map::claims::claim(std::uint64_t first, std::uint64_t count, std::size_t section) {
    if (count == 0)
        return;
    const std::uint64_t last = first + (count - 1);
    auto run = taken_.upper_bound(first);
    if (run != taken_.begin() && std::prev(run)->second >= first)
        --run;

    // Each run met is swallowed by the new one, so it is walked over only once.
    std::optional<std::uint64_t> unclaimed = first;
    std::pair joined{first, last};
    for (; run != taken_.end() && run->first <= last; run = taken_.erase(run)) {
        // `unclaimed` is empty only after a run that reaches `last`; the runs are disjoint, so the
        // next one begins behind it and the loop has ended.
        if (*unclaimed < run->first)
            pieces_[*unclaimed] = {run->first - 1, section};
        unclaimed = run->second < last ? std::optional(run->second + 1) : std::nullopt;
        joined = {std::min(joined.first, run->first), std::max(joined.second, run->second)};
    }
    if (unclaimed)
        pieces_[*unclaimed] = {last, section};
    taken_.insert(joined);
}

std::optional<std::size_t> section_map::claims::holder_of(std::uint64_t number) const {
    // The piece before the upper bound is the last to begin at or before the number; its end tells
    // whether the number falls into a gap.
    auto found = pieces_.upper_bound(number);
    if (found == pieces_.begin() || (--found)->second.last < number)
        return std::nullopt;
    return found->second.section;
}

void section_map::add(image_section section) {
    const std::uint64_t behind_start = section.start.segment_end().value() - section.start.value();
    // A start of 0xff00 in a segment ending at 0xffff leaves 0x100 bytes. Comparing before adding
    // 1 avoids an overflow when the segment spans all 64 bits.
    if (section.size > behind_start)
        section.size = behind_start + 1;
    const file_offset room_in_file = section.offset < max_file_size ? max_file_size - section.offset : 0;
    // File data never exceeds the section, so each of its offsets has an address inside.
    section.file_size = std::min({section.file_size, section.size, room_in_file});

    // The list's current size is the index that this section gets below, so the claims must come
    // before push_back().
    addresses_.claim(section.start.value(), section.size, sections_.size());
    offsets_.claim(section.offset, section.file_size, sections_.size());
    if (section.size > 0) {
        first_ = first_.is_valid() ? std::min(first_, section.start) : section.start;
        last_ = std::max(last_, section.address_within(section.size - 1));
    }
    if (section.file_size > 0)
        last_in_file_ = std::max(last_in_file_, section.address_within(section.file_size - 1));
    sections_.push_back(std::move(section));
}

const image_section* section_map::section_at(Address at) const {
    const auto index = addresses_.holder_of(at.value());
    // Claims hold bare numbers, so an address of another kind with the same value is turned away
    // here.
    return index && sections_[*index].start.kind() == at.kind() ? &sections_[*index] : nullptr;
}

std::optional<file_offset> section_map::offset_of(Address at) const {
    const image_section* section = section_at(at);
    if (!section || at.value() - section->start.value() >= section->file_size)
        return std::nullopt;
    return section->offset + (at.value() - section->start.value());
}

Address section_map::address_at(file_offset offset) const {
    const auto index = offsets_.holder_of(offset);
    if (!index)
        return invalid_addr;
    const image_section& section = sections_[*index];
    return section.start.plus(static_cast<std::int64_t>(offset - section.offset));
}

} // namespace zq
