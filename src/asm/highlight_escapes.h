#pragma once
// The five highlight escapes of one style, for disassemblers that print through fixed format strings.

#include "asm/instruction_text.h"

namespace zq {

struct highlight_escapes {
    explicit constexpr highlight_escapes(instruction_style style)
        : normal(highlight_escape(style, highlight_kind::normal)),
          comment(highlight_escape(style, highlight_kind::comment)),
          number(highlight_escape(style, highlight_kind::number)),
          symbol(highlight_escape(style, highlight_kind::symbol)),
          string(highlight_escape(style, highlight_kind::string)) {}

    std::string_view normal, comment, number, symbol, string;
};

} // namespace zq
