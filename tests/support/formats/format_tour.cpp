/*
 * Shows a format's group on a file in memory and walks its tree of views, sending keys to the
 * header pages and running analyses to their end. The damaged copies take the same walk, one by
 * one.
 */
#include "support/formats/format_tour.h"

#include "analyser/window/analyser_viewer.h"
#include "core/streams/memory_file.h"
#include "support/analyser/flat_analyser.h"
#include "viewers/format_group.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

void tour_pages(running_ui& ui, zq_view& view, std::vector<std::string>& names) {
    if (auto* image = dynamic_cast<zq_aviewer*>(&view)) {
        // Done before the walk goes on to the children, so that they are visited with the analysis
        // finished.
        image->analyser().begin_analysis();
        finish_analysis(image->analyser());
    }
    if (dynamic_cast<zq_uformat_viewer*>(&view)) {
        names.emplace_back(view.description());
        ui.root().focus(view);
        ui.press({key_enter, key_esc, key_ctrl_pgdn});
    }
    for (zq_view* child : view.tab_order())
        tour_pages(ui, *child, names);
}

} // namespace

std::vector<std::string> tour_format(running_ui& ui, view_factory format, std::string_view bytes) {
    const auto file = make<zq_memmap_file>(bytes_of(bytes));
    const view_factory formats[] = {format};
    ui.term.press(key_esc); // closes the warning, if there is one
    auto& group = ui.show<zq_format_group>(ui.root().get_bounds(), viewer_group_options, viewer_group_name, *file,
                                           view_factory_list(formats));
    ui.run_script();

    std::vector<std::string> names;
    tour_pages(ui, group, names);
    // The group was made on `file`, which goes at the return, so it is taken off the screen first.
    ui.root().remove(group);
    return names;
}

void tour_damaged_copies(running_ui& ui, view_factory format, const std::string& bytes, std::size_t first,
                         std::size_t end, std::string_view filler) {
    // `filler` must not be empty, or `at` would never advance. With 4 bytes, `first` 4 and `end`
    // 10, just offset 4 is tried, as a field at 8 would pass the end. Each copy starts from the
    // intact bytes.
    for (std::size_t at = first; at + filler.size() <= end; at += filler.size())
        EXPECT_NO_THROW(tour_format(ui, format, std::string(bytes).replace(at, filler.size(), filler))) << at;
}

} // namespace zq::test
