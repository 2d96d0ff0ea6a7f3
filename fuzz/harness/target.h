#pragma once
// A target feeds arbitrary bytes to one way into the program. Whatever stops the process is a finding.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::fuzz {

using input_list = std::vector<std::string>;

struct target {
    std::string name;
    std::function<void(std::string_view input)> run;
    // Sound inputs to start from.
    std::function<input_list()> seeds;
    // Pieces worth inserting into inputs.
    input_list words;
    // Slow work that must not count against the first input's time; may be empty.
    std::function<void()> prepare;
    // Whether the inputs are tables of integers: see field_mutation.h.
    bool has_fields = false;
};

using target_list = std::vector<target>;

const target_list& all_targets();
// Null for an unknown name.
const target* find_target(std::string_view name);

target_list stored_file_targets();
target_list text_targets();
target_list expression_targets();
target_list instruction_targets();
target_list format_targets();
target_list key_targets();

// Removes the first line from the input and answers it. Targets choose their sample or mode by it.
std::string_view take_line(std::string_view& input);

} // namespace zq::fuzz
