/*
 * Supplies expressions with the current place in a file and with bytes read from it. Reads that
 * the window cannot serve end up here, and one that comes up short becomes an evaluation error.
 */
#include "viewers/element_context.h"

#include "eval/error.h"

namespace zq {

std::optional<eval_value> element_context::symbol_handler(std::string_view name) {
    const std::uint64_t* const value = integer_symbol(name);
    return value ? std::optional(eval_value::from_qword(*value)) : std::nullopt;
}

// An expression that asks where a symbol is kept reads it at each evaluation.
const std::uint64_t* element_context::integer_symbol(std::string_view name) {
    if (name != "o" && name != "i")
        return nullptr;
    // Set for the lookup itself, since a caller that keeps the pointer reads later values without
    // coming back here.
    consulted_ = true;
    return name == "o" ? &offset_ : &index_;
}

void element_context::read_outside_window(file_offset offset, mutable_byte_span buffer) {
    // An offset beyond the largest file size counts as zero bytes read, without asking the file.
    const std::size_t count = offset <= max_file_size ? read_file(offset, buffer) : 0;
    if (count != buffer.size())
        throw eval_error(read_error_text(buffer.size(), count, offset));
}

eval_value element_context::read_string(eval_value_list args, eval_context& self) {
    auto& context = static_cast<element_context&>(self);
    const file_offset offset = args[0].to_int();
    const file_offset size = args[1].to_int();
    const file_offset file_size = context.file_.get_size();
    // Checked before the string is allocated, so an absurd size fails as an evaluation error. In a
    // file of 100 bytes, 20 bytes from offset 90 leave 10 available and throw.
    if (const file_offset available = file_size - std::min(offset, file_size); size > available)
        throw eval_error(read_error_text(size, available, offset));
    std::string text(size, '\0');
    context.read(offset, mutable_bytes_of(text));
    return eval_value::from_text(std::move(text));
}

std::string read_error_text(file_offset requested, file_offset count, file_offset offset) {
    return fmt_string("i/o error (requested %qu, read %qu from ofs %08qx)", requested, count, offset);
}

} // namespace zq
