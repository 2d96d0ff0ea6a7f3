/*
 * Builds the text of a static view from a format string and the place of a viewer's cursor. `init`
 * keeps the viewer and the format, `get_text` walks the format and has `expand` replace the
 * two-character codes, and `redraw` marks the view dirty first.
 */
#include "analyser/window/info_line.h"

#include "analyser/window/place_text.h"

namespace zq {
namespace {

std::string expand(char code, const Analyser& analyser, Address at, file_offset offset) {
    switch (code) {
    case '%': return "%";
    case 'O': return fmt_string("%08x", offset);
    case 'o': return padded_text(at);
    case 's': return analyser.section_name_of(at).value_or("");
    case 'u': return analyser.disassembly_text(at).text;
    case 'f': return place_in_function(analyser, at).value_or("");
    default: return " error in format ";
    }
}

} // namespace

void AnalyInfoline::init(const bounds& area, zq_aviewer& viewer, std::string_view format) {
    zq_statictext::init(area, {});
    set_resize_rule({on_resize::stretch, on_resize::stay});
    viewer_ = &viewer;
    format_ = format;
}

std::string AnalyInfoline::get_text() const {
    auto* viewer = static_cast<zq_aviewer*>(viewer_.get());
    if (!viewer)
        return "<no analyser>";
    const Analyser& analyser = viewer->analyser();
    const Address at = viewer->current_address();
    const std::optional<file_offset> offset = viewer->current_file_offset();
    // Without a file offset the format is not used at all; the section name, if there is one, and
    // a fixed note replace it.
    if (!offset) {
        const std::optional<std::string> section = analyser.section_name_of(at);
        return section ? fmt_string("<%s> [not in file]", *section) : "[not in file]";
    }

    std::string text;
    for (std::size_t i = 0; i < format_.size(); ++i) {
        // The second character is consumed here, so "%%" gives one percent sign. A '%' at the very
        // end reads the string's terminating null, which `expand` answers with its error text.
        if (format_[i] == '%')
            text += expand(format_[++i], analyser, at, *offset);
        else
            text += format_[i];
    }
    return text;
}

// The text follows the viewer's cursor, which moves without telling.
void AnalyInfoline::redraw() {
    mark_dirty();
    zq_statictext::redraw();
}

} // namespace zq
