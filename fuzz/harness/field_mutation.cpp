/*
 * Overwrites one integer of 1, 2, 4 or 8 bytes in place, so the file keeps its length and its
 * other bytes. mutate_field draws a width and a byte order, has pick_field choose the field and
 * another whose value may be borrowed, and writes a likely value plus a small nudge. Every choice
 * draws on the caller's generator.
 */
#include "harness/field_mutation.h"

#include "core/byte_order.h"

#include <algorithm>

namespace zq::fuzz {
namespace {

// Repeats are weights: 4 bytes come up three times in seven.
constexpr std::size_t field_sizes[] = {1, 2, 2, 4, 4, 4, 8};
constexpr std::size_t padding_run = 24;
constexpr int max_tries = 8;
constexpr std::uint64_t max_nudge = 16;

// Long runs of one byte are padding, which nothing reads.
mutable_byte_span pick_field(mutable_byte_span file, std::size_t size, std::minstd_rand& random) {
    for (int tries = 1;; ++tries) {
        std::size_t offset = random() % (file.size() - size + 1);
        if (random() % 4 != 0)
            offset -= offset % std::min<std::size_t>(size, dword_field);
        const byte_span before = file.first(offset + size).last(std::min(offset + size, padding_run));
        // The last try is accepted even in padding, so a uniform file ends the loop too.
        if (tries == max_tries || std::ranges::count(before, before.front()) < std::ssize(before))
            return file.subspan(offset, size);
    }
}

} // namespace

void mutate_field(mutable_byte_span file, std::minstd_rand& random) {
    const std::size_t size = field_sizes[random() % std::size(field_sizes)];
    if (file.size() < size)
        return;
    const byte_order order = random() % 4 == 0 ? byte_order::big_endian : byte_order::little_endian;
    const mutable_byte_span field = pick_field(file, size, random);
    const std::uint64_t old = read_int64_in_order(field, order);
    const std::uint64_t other = read_int64_in_order(pick_field(file, size, random), order);
    const std::uint64_t bit = std::uint64_t{1} << random() % (size * bits_per_byte);
    const std::uint64_t top_bit = std::uint64_t{1} << (size * bits_per_byte - 1);

    // With 2 bytes, top_bit is 0x8000, and the nudge of all ones, which is -1, makes it 0x7fff.
    const std::uint64_t near[] = {0,         0,     top_bit,   bit,         old,
                                  old ^ bit, other, 0 - other, file.size(), random() % file.size()};
    const std::uint64_t nudges[] = {0, 0, 1, ~std::uint64_t{0}, random() % max_nudge, 0 - random() % max_nudge};
    write_int_in_order(field, near[random() % std::size(near)] + nudges[random() % std::size(nudges)], order);
}

} // namespace zq::fuzz
