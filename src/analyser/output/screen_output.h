#pragma once
// The listing as tagged lines for the analyser window, with colours and links.

#include "analyser/output/analyser_output.h"
#include "core/settings/palette.h"
#include "viewers/lines/tagged_line.h"

#include <cstdint>

namespace zq {

// The target of a link in the listing has an address's binary form as its `position` and one of these as its `extra`.
enum class listing_link : std::uint64_t {
    none,    // the address column, which only takes the cursor
    address, // go there
    xrefs,   // show the cross references to it
};

class AnalyserZQOutput : public AnalyserOutput {
public:
    explicit AnalyserZQOutput(const Analyser& analyser);

    void reload_palette();

    // Appends the line to `out`. False when the address has no such line.
    bool line_text(tagged_line& out, listing_position position);

private:
    void put_edit_bytes(tagged_line& out, Address at, std::uint64_t count) const;
    void put_element(tagged_line& out, const out_element& element) const;

    view_palette palette_;
};

} // namespace zq
