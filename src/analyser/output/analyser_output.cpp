#include "analyser/output/analyser_output.h"

#include "analyser/analyser.h"
#include "analyser/output/line_generator.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t max_cached_addresses = 1024;

// How far to go back so that decoding forward again yields `count` lines.
std::int64_t look_back_distance(const Disassembler* disasm, int count) {
    if (!disasm)
        return count;
    const instruction_limits limits = disasm->length_limits();
    return static_cast<std::int64_t>(
        std::max(static_cast<std::size_t>(count) * limits.look_back_per_line, limits.min_look_back));
}

} // namespace

const OutAddr& AnalyserOutput::lines_of(Address at) {
    if (const auto cached = cache_.find(at); cached != cache_.end())
        return cached->second;
    if (cache_.size() > max_cached_addresses)
        cache_.clear();
    return cache_.emplace(at, generate_lines(analyser_, at, style_)).first->second;
}

int AnalyserOutput::next_lines(listing_position& position, int count, Address end) {
    int moved = 0;
    for (; moved < count; ++moved) {
        const OutAddr& current = lines_of(position.addr);
        if (position.line + 1 < current.lines.size())
            ++position.line;
        else if (position.addr < end && current.next.is_valid())
            position = {current.next};
        else
            break;
    }
    return moved;
}

int AnalyserOutput::prev_lines(listing_position& position, int count, Address start) {
    if (position.addr < start)
        return 0;
    int moved = 0;
    while (moved < count) {
        if (position.line > 0) {
            --position.line;
            ++moved;
            continue;
        }
        const int wanted = count - moved;
        const auto lines = lines_between(scan_start(position.addr, wanted, start), position.addr);
        if (lines.empty())
            break;
        const auto taken = std::min<std::ptrdiff_t>(std::ssize(lines), wanted);
        position = *(lines.end() - taken);
        moved += static_cast<int>(taken);
    }
    return moved;
}

// Code cannot be read backwards. Decoding starts again at the location before if that is near, since an instruction is
// known to begin there, and else far enough back to have fallen into step by the time it reaches `at`.
Address AnalyserOutput::scan_start(Address at, int count, Address start) {
    const Address guess = std::max(at.plus(-look_back_distance(analyser_.disasm(), count)), start);
    const Location* const before = analyser_.previous_listed_location(at);
    if (!before || before->addr < start)
        return guess;
    const Address behind = lines_of(before->addr).next;
    return !behind.is_valid() || behind >= at ? before->addr : std::max(guess, behind);
}

std::vector<listing_position> AnalyserOutput::lines_between(Address from, Address to) {
    std::vector<listing_position> lines;
    while (from.is_valid() && from < to) {
        const OutAddr& current = lines_of(from);
        for (std::size_t line = 0; line < current.lines.size(); ++line)
            lines.push_back({from, line});
        from = current.next;
    }
    return lines;
}

std::string AnalyserOutput::address_column(listing_position position) {
    if (position.line == 0)
        return position.addr.format_text(AddressFormat::blank_padded);
    const std::size_t dots = position.addr.format_text().size();
    return std::string(position.addr.max_text_length() - dots, ' ').append(dots, '.');
}

std::string_view AnalyserOutput::explored_mark(Address at) const {
    return analyser_.explored().contains(at) ? " ! " : "   ";
}

} // namespace zq
