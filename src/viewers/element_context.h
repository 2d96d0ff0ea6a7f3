#pragma once
// What an expression knows when it is evaluated at one place of a file after another, as searches and block operations
// do: "o" is the offset, "i" the number of places before it, and some functions read the file.

#include "core/byte_order.h"
#include "core/streams/streamfile.h"
#include "eval/context.h"

#include <algorithm>

namespace zq {

class element_context : public eval_context {
    // These are for the rows below, which only an element_context may offer.
    template <std::size_t Size, byte_order Order>
    static std::uint64_t read_int(eval_integer_list args, eval_context& self) {
        std::array<std::uint8_t, Size> bytes;
        static_cast<element_context&>(self).read(args[0], bytes);
        return read_int64_in_order(bytes, Order);
    }
    static eval_value read_string(eval_value_list args, eval_context& self);

public:
    static constexpr eval_function_desc readbyte =
        eval_integer_row<read_int<1, byte_order::little_endian>>("readbyte", {eval_param_type::integer});
    static constexpr eval_function_desc read16le =
        eval_integer_row<read_int<2, byte_order::little_endian>>("read16le", {eval_param_type::integer});
    static constexpr eval_function_desc read32le =
        eval_integer_row<read_int<4, byte_order::little_endian>>("read32le", {eval_param_type::integer});
    static constexpr eval_function_desc read16be =
        eval_integer_row<read_int<2, byte_order::big_endian>>("read16be", {eval_param_type::integer});
    static constexpr eval_function_desc read32be =
        eval_integer_row<read_int<4, byte_order::big_endian>>("read32be", {eval_param_type::integer});
    static constexpr eval_function_desc readstring{
        "readstring", read_string, {eval_param_type::integer, eval_param_type::integer}};

    element_context(zq_streamfile& file, file_offset start, eval_function_table functions)
        : file_(file), functions_(functions), offset_(start) {}

    file_offset offset() const { return offset_; }
    std::uint64_t index() const { return index_; }
    void advance(file_offset element_size) {
        offset_ += element_size;
        ++index_;
    }
    // For a caller that counts the places itself.
    void move_to(file_offset offset, std::uint64_t index) {
        offset_ = offset;
        index_ = index;
    }
    // Whether any evaluation so far has asked for the place or read the file.
    bool was_consulted() const { return consulted_; }

    eval_function_table function_handler() const override { return functions_; }
    std::optional<eval_value> symbol_handler(std::string_view name) override;
    const std::uint64_t* integer_symbol(std::string_view name) override;

protected:
    // How the functions read the file outside the window: as many bytes from the offset as it has, up to the buffer's
    // size.
    virtual std::size_t read_file(file_offset offset, mutable_byte_span buffer) {
        return file_.read_at(offset, buffer);
    }
    [[nodiscard]] zq_streamfile& file() const { return file_; }

    // Bytes of the file that the functions read without asking read_file(): those from `start`. They must be kept
    // true, and stay where they are, until the next call.
    void show_window(file_offset start, byte_span bytes) {
        window_start_ = start;
        window_ = bytes;
    }

private:
    void read(file_offset offset, mutable_byte_span buffer) {
        consulted_ = true;
        const file_offset inside = offset - window_start_; // huge when the offset lies before the window
        if (inside < window_.size() && buffer.size() <= window_.size() - inside)
            std::copy_n(&window_[inside], buffer.size(), buffer.begin());
        else
            read_outside_window(offset, buffer);
    }
    void read_outside_window(file_offset offset, mutable_byte_span buffer);

    zq_streamfile& file_;
    eval_function_table functions_;
    file_offset offset_;
    std::uint64_t index_ = 0;
    bool consulted_ = false;
    file_offset window_start_ = 0;
    byte_span window_;
};

std::string read_error_text(file_offset requested, file_offset count, file_offset offset);

} // namespace zq
