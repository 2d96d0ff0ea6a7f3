#pragma once
// Carries links through code that handles only strings, such as a disassembler and its symbol hook: the hook answers
// with a short placeholder, and the placeholders in the finished text are then exchanged for their links.

#include "viewers/lines/tagged_line.h"

#include <string>
#include <vector>

namespace zq {

// Use one for each instruction. A placeholder only counts the links made here, so no other text can forge a target.
class pending_links {
public:
    // Gives the placeholder.
    [[nodiscard]] std::string add(line_locator target, std::string_view text);

    // Appends `text` with links in place of their placeholders.
    void append_to(tagged_line& line, std::string_view text) const;

private:
    struct link {
        std::string placeholder;
        line_locator target;
        std::string text;
    };
    std::vector<link> links_;
};

} // namespace zq
