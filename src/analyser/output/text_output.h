#pragma once
// The listing as a plain text file.

#include "analyser/output/analyser_output.h"
#include "analyser/output/export_status.h"

#include <cstdint>
#include <limits>
#include <string>

namespace zq {

class zq_stream;

class AnalyserTxtOutput : public AnalyserOutput {
public:
    static constexpr std::uint64_t any_line_count = std::numeric_limits<std::uint64_t>::max();

    AnalyserTxtOutput(const Analyser& analyser, zq_stream& stream);

    // Writes a header and the lines of the addresses from `start` to `end`, both included, but no more than
    // `max_lines` and none behind the end of the image.
    [[nodiscard]] export_status generate_file(Address start, Address end, std::uint64_t max_lines = any_line_count);

private:
    std::string header() const;
    void append_line(std::string& out, listing_position position, const OutLine& line) const;

    zq_stream& stream_;
};

} // namespace zq
