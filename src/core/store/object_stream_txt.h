#pragma once
// The text encoding: one name=value line per field, objects in braces, comments from '#' to the end of the line.

#include "core/store/object_stream.h"

#include <initializer_list>
#include <optional>

namespace zq {

// It reads ahead of its fields, so what follows them in the stream below is for nobody else to read.
class zq_object_stream_txt : public zq_object_stream {
public:
    bool get_bool(field_name name = {}) override;
    std::string get_string(field_name name = {}) override;
    byte_vector get_binary_alloc(std::size_t size, field_name name = {}) override;

    void put_bool(bool value, field_name name = {}) override;
    void put_string(std::string_view text, field_name name = {}) override;
    void put_binary(byte_span data, field_name name = {}) override;
    void put_info(std::string_view text) override;
    void put_separator() override;

    int fail() override;
    unsigned get_error_line() const override { return error_line_; }

protected:
    qword get_number(std::size_t size, field_name name) override;
    void put_number(qword value, std::size_t size, notation how, field_name name) override;
    void get_object_start(field_name name) override;
    void get_object_end() override;
    void put_object_start(field_name name) override;
    void put_object_end() override;

private:
    void look_ahead(std::size_t wanted);
    void read_piece();
    std::optional<char> peek();
    char take();
    bool accept(std::string_view wanted);
    void expect(std::string_view wanted);
    void skip_space();
    void start_token();
    void start_field(field_name name);

    void put_line(std::initializer_list<std::string_view> parts);
    void put_field(field_name name, std::string_view value);

    std::string piece_;
    std::string_view ahead_; // the end of `piece_` that has not been scanned yet
    unsigned line_ = 1;
    unsigned token_line_ = 1; // where the name or value being read began
    unsigned error_line_ = 0;
    std::size_t indent_ = 0;
    std::string line_out_; // kept for the sake of its memory
};

} // namespace zq
