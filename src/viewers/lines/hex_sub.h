#pragma once
// A range of the file as lines of an address, hexadecimal bytes (tag group 0) and characters (tag group 1).

#include "viewers/lines/linear_sub.h"

namespace zq {

inline constexpr unsigned default_hex_line_length = 16;

// A line shows a block of the file that is aligned to the line length. Its locator holds the offset of its first byte
// inside the range, so the n-th tag of either group is the byte n behind that.
class zq_hex_sub : public zq_linear_sub {
public:
    // `address_bias` is added to the offsets that are printed.
    void init(zq_streamfile& file, file_offset offset, file_offset size, unsigned line_length = default_hex_line_length,
              std::uint64_t uid = 0, file_offset address_bias = 0);

    [[nodiscard]] unsigned get_line_length() const { return line_length_; }
    // Ignores 0. Locators given out earlier have to go through `closest_line`.
    void set_line_length(unsigned length);

    line_locator first_line() override;
    line_locator last_line() override;
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;
    line_locator closest_line(line_locator line) override;
    std::optional<line_locator> offset_to_line(file_offset offset) override;
    std::optional<file_offset> line_to_offset(line_locator line) override { return line.position; }

private:
    [[nodiscard]] bool owns(line_locator line) const { return line.uid == uid_ && contains(line.position); }
    [[nodiscard]] file_offset block_start(file_offset offset) const { return offset - offset % line_length_; }
    [[nodiscard]] line_locator line_of(file_offset offset) const;
    void add_hex_digits(tagged_line& line, file_offset block) const;
    void add_characters(tagged_line& line, file_offset block) const;

    unsigned line_length_ = default_hex_line_length;
    std::uint64_t uid_ = 0;
    file_offset address_bias_ = 0;
};

} // namespace zq
