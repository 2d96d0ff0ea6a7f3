/*
 * Joins the families of targets into one list, finds a target by name, and splits the first line
 * off an input.
 */
#include "harness/target.h"

#include <algorithm>

namespace zq::fuzz {

const target_list& all_targets() {
    static const target_list all = [] {
        target_list joined;
        for (const target_list& family : {stored_file_targets(), text_targets(), expression_targets(),
                                          instruction_targets(), format_targets(), key_targets()})
            joined.insert(joined.end(), family.begin(), family.end());
        return joined;
    }();
    return all;
}

const target* find_target(std::string_view name) {
    const auto found = std::ranges::find(all_targets(), name, &target::name);
    // The pointer stays good because the static list never changes once built.
    return found == all_targets().end() ? nullptr : &*found;
}

std::string_view take_line(std::string_view& input) {
    const std::string_view line = input.substr(0, input.find('\n'));
    // Without a newline the line is the whole input: "ab" removes 2 characters, not 3.
    input.remove_prefix(std::min(line.size() + 1, input.size()));
    return line;
}

} // namespace zq::fuzz
