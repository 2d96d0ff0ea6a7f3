#include "analyser/window/xref_search.h"

#include "analyser/output/line_generator.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "ui/dialog.h"
#include "ui/progress.h"

namespace zq {
namespace {

constexpr int addresses_per_step = 500;

// Not as a part of a longer number, though it may have zeros before it.
bool holds_number(std::string_view text, std::string_view digits) {
    const auto digit_at = [&](std::size_t i) { return i < text.size() && hex_digit_value(text[i]) >= 0; };
    for (std::size_t at = text.find(digits); at != std::string_view::npos; at = text.find(digits, at + 1)) {
        const std::size_t before = text.substr(0, at).find_last_not_of('0');
        if (!digit_at(before) && !digit_at(at + digits.size()))
            return true;
    }
    return false;
}

std::string plain_text(const OutAddr& address) {
    std::string text;
    for (const OutLine& line : address.lines) {
        for (const out_element& element : line.elements)
            text += element.text;
        text += '\n';
    }
    return to_lower(text);
}

} // namespace

std::vector<Address> find_mentions(Analyser& analyser, Address target) {
    draw_and_flush(*application); // the box that led here would stay on the screen for the whole search

    // Without any option a line is the bare instruction or datum, with numbers in place of labels.
    const listing_option options = analyser.options();
    analyser.set_options(listing_option::none, options);

    const std::string digits = target.format_text();
    std::vector<Address> sources;
    Address at = analyser.initialized().find_next();
    (void)run_with_progress([&](zq_text& progress) {
        for (int i = 0; i < addresses_per_step && at.is_valid(); ++i) {
            const OutAddr lines = generate_lines(analyser, at, assembler_style);
            if (holds_number(plain_text(lines), digits))
                sources.push_back(at);
            at = lines.next.is_valid() ? analyser.initialized().find_next(lines.next) : invalid_addr;
        }
        progress.set_text(fmt_string("searching for '%s'... %y", digits, at));
        return at.is_valid();
    });

    analyser.set_options(options, listing_option::none);
    return sources;
}

} // namespace zq
