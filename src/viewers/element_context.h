#pragma once
// What an expression knows when it is evaluated at one place of a file after another, as searches and block operations
// do: "o" is the offset, "i" the number of places before it, and some functions read the file.

#include "core/byte_order.h"
#include "core/streams/streamfile.h"
#include "eval/context.h"

namespace zq {

class element_context : public eval_context {
    // These are for the rows below, which only an element_context may offer.
    template <std::size_t Size, byte_order Order> static eval_value read_int(eval_value_list args, eval_context& self) {
        std::array<std::uint8_t, Size> bytes;
        static_cast<element_context&>(self).read(args[0].to_int(), bytes);
        return eval_value::from_qword(read_int64_in_order(bytes, Order));
    }
    static eval_value read_string(eval_value_list args, eval_context& self);

public:
    static constexpr eval_function_desc readbyte{
        "readbyte", read_int<1, byte_order::little_endian>, {eval_param_type::integer}};
    static constexpr eval_function_desc read16le{
        "read16le", read_int<2, byte_order::little_endian>, {eval_param_type::integer}};
    static constexpr eval_function_desc read32le{
        "read32le", read_int<4, byte_order::little_endian>, {eval_param_type::integer}};
    static constexpr eval_function_desc read16be{
        "read16be", read_int<2, byte_order::big_endian>, {eval_param_type::integer}};
    static constexpr eval_function_desc read32be{
        "read32be", read_int<4, byte_order::big_endian>, {eval_param_type::integer}};
    static constexpr eval_function_desc readstring{
        "readstring", read_string, {eval_param_type::integer, eval_param_type::integer}};

    element_context(zq_streamfile& file, file_offset start, eval_function_table functions)
        : file_(file), functions_(functions), offset_(start) {}

    file_offset offset() const { return offset_; }
    void advance(file_offset element_size) {
        offset_ += element_size;
        ++index_;
    }
    // Whether any evaluation so far has asked for the place or read the file.
    bool was_consulted() const { return consulted_; }

    eval_function_table function_handler() const override { return functions_; }
    std::optional<eval_value> symbol_handler(std::string_view name) override;

private:
    void read(file_offset offset, mutable_byte_span buffer);

    zq_streamfile& file_;
    eval_function_table functions_;
    file_offset offset_;
    std::uint64_t index_ = 0;
    bool consulted_ = false;
};

std::string read_error_text(file_offset requested, file_offset count, file_offset offset);

} // namespace zq
