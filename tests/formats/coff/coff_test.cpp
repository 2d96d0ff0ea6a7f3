/*
 * Opens a DJGPP program and an Alpha image with the COFF viewer, then damages or cuts their
 * headers and opens them again. The intact files must offer both views, and the cut ones at least
 * the header view.
 */
#include "formats/coff/coff.h"
#include "support/formats/coff_samples.h"
#include "support/formats/format_tour.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

TEST(damaged_coff, survives_any_header_field_at_its_limits_and_any_cut) {
    constexpr std::size_t file_header_size = 20;
    // Room for 28 bytes of optional header and three section headers of 40 bytes, 168 in all.
    constexpr std::size_t headers_size = file_header_size + 28 + 3 * 40;
    running_ui ui({60, 12});
    // Each sample is paired with the offset of its COFF header.
    for (const auto& [bytes, header] : {std::pair{djgpp_program(), std::size_t{2048}}, {alpha_coff_image(), 0}}) {
        ASSERT_THAT(tour_format(ui, coff_init, bytes), testing::ElementsAre("coff/header", "coff/image"));
        const std::size_t end = std::min(header + headers_size, bytes.size());
        for (const std::string& filler : {std::string(2, '\xff'), std::string(4, '\xff'), std::string(2, '\0')})
            tour_damaged_copies(ui, coff_init, bytes, header, end, filler);
        // Cuts start right after the file header, and steps of 3 also end inside fields.
        for (std::size_t size = header + file_header_size; size < end; size += 3)
            EXPECT_THAT(tour_format(ui, coff_init, bytes.substr(0, size)), testing::Contains("coff/header")) << size;
    }
}

} // namespace
} // namespace zq::test
