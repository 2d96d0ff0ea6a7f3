#pragma once
// The listing of an analysis as a line producer.

#include "analyser/analyser.h"
#include "analyser/output/screen_output.h"
#include "viewers/lines/sub.h"

namespace zq {

// Both addresses are part of it.
struct listing_range {
    Address low;
    Address high;
};

// A locator holds the address's binary form as its `position` and the line within the address as its `extra`.
class zq_analy_sub : public zq_sub {
public:
    void init(zq_streamfile& file, const Analyser& analyser, listing_range range);

    AnalyserZQOutput& output() { return *output_; }
    listing_range range() const { return range_; }
    Address address_of(line_locator line) const { return analyser_->make_address(line.position); }
    static line_locator line_of(listing_position position) { return {position.addr.value(), 0, position.line}; }

    line_locator first_line() override { return line_of({range_.low}); }
    line_locator last_line() override { return line_of({range_.high}); }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;
    line_locator closest_line(line_locator line) override;
    std::optional<line_locator> offset_to_line(file_offset offset) override;
    std::optional<file_offset> line_to_offset(line_locator line) override;
    // Finds only matches that begin at an address.
    owned<zq_search_result> search(const zq_search_request& request, file_offset start, file_offset end) override;

private:
    listing_position position_of(line_locator line) const { return {address_of(line), line.extra}; }
    std::optional<file_offset> next_listed_offset(file_offset offset) const;

    const Analyser* analyser_ = nullptr;
    std::optional<AnalyserZQOutput> output_;
    listing_range range_;
};

} // namespace zq
