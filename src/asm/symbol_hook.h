#pragma once
// Lets the caller of a disassembler show names or links in place of branch targets and memory addresses.

#include "asm/cpu_address.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace zq {

// Gives the text to show for a target, or nothing to have the number shown.
using symbol_hook = std::function<std::optional<std::string>(CpuAddress target)>;

// Longer answers are cut.
constexpr std::size_t max_symbol_text = 255;

// Installs a hook for every disassembler while the object lives. Make one right around a formatting call.
class scoped_symbol_hook {
public:
    explicit scoped_symbol_hook(symbol_hook hook);
    ~scoped_symbol_hook();
    scoped_symbol_hook(const scoped_symbol_hook&) = delete;
    scoped_symbol_hook& operator=(const scoped_symbol_hook&) = delete;

private:
    symbol_hook outer_;
};

// Asks the installed hook; nothing when there is none.
std::optional<std::string> lookup_symbol(CpuAddress target);

} // namespace zq
