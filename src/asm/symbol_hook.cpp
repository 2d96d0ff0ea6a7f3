/*
 * Keeps one hook for the whole program, which nested scoped objects exchange and restore in
 * reverse order, and asks it for the text of a target.
 */
#include "asm/symbol_hook.h"

#include <utility>

namespace zq {
namespace {

symbol_hook disasm_symbol_hook;

} // namespace

scoped_symbol_hook::scoped_symbol_hook(symbol_hook hook) : outer_(std::exchange(disasm_symbol_hook, std::move(hook))) {}

scoped_symbol_hook::~scoped_symbol_hook() {
    disasm_symbol_hook = std::move(outer_);
}

std::optional<std::string> lookup_symbol(CpuAddress target) {
    // Calling an empty std::function would throw.
    if (!disasm_symbol_hook)
        return std::nullopt;
    std::optional<std::string> text = disasm_symbol_hook(target);
    if (text && text->size() > max_symbol_text)
        text->resize(max_symbol_text);
    return text;
}

} // namespace zq
