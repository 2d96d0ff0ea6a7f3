#pragma once
// The listing of an analysis as a sequence of lines: made on demand, cached, and walked in both directions.

#include "analyser/output/out_line.h"
#include "asm/instruction_style.h"

#include <compare>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zq {

class Analyser;

struct listing_position {
    Address addr;
    std::size_t line = 0; // among the lines of the address

    friend auto operator<=>(const listing_position&, const listing_position&) = default;
};

// The base of the screen output and the text output, which give the lines their look.
class AnalyserOutput {
public:
    // Valid until the next call on this output.
    const OutAddr& lines_of(Address at);
    std::size_t line_count(Address at) { return lines_of(at).lines.size(); }

    // Both answer how many lines they moved: fewer than `count` at the last line of `end` or the first of `start`.
    int next_lines(listing_position& position, int count, Address end);
    int prev_lines(listing_position& position, int count, Address start);

    // Call it whenever the analysis, its options or the file's bytes have changed.
    void invalidate_cache() { cache_.clear(); }

protected:
    AnalyserOutput(const Analyser& analyser, instruction_style style) : analyser_(analyser), style_(style) {}
    ~AnalyserOutput() = default;

    const Analyser& analyser() const { return analyser_; }

    // The address on its first line, and dots in its place on the others.
    static std::string address_column(listing_position position);
    std::string_view explored_mark(Address at) const;

private:
    Address scan_start(Address at, int count, Address start);
    std::vector<listing_position> lines_between(Address from, Address to);

    const Analyser& analyser_;
    instruction_style style_;
    std::map<Address, OutAddr> cache_;
};

} // namespace zq
