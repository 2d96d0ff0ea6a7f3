#pragma once
// Finds a fixed run of bytes in memory, in time linear in the bytes searched whatever their shape.

#include "core/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

struct probe_set;

// A position is compared with the whole pattern only when a few of the pattern's bytes, the probes, match there. The
// pattern learns from the data it searches: where too many positions pass, it takes the bytes that rule out the most of
// the data just ahead, and where none do, it searches byte by byte for a while. So one pattern serves all the
// data of one search, taken in order, and the work it takes stays bounded across all the calls.

class byte_pattern {
public:
    // The most probes that are looked at together.
    static constexpr std::size_t max_probes = 4;

    // The pattern must not be empty. Ignoring case concerns only the ASCII letters.
    byte_pattern(byte_span bytes, bool ignore_case);

    std::size_t size() const { return values_.size(); }
    // The index of the first match that lies wholly in `data`.
    [[nodiscard]] std::optional<std::size_t> find_in(byte_span data);

private:
    static constexpr std::ptrdiff_t no_start = -1;

    // 0 for a byte that matches the pattern's byte at `index`.
    std::uint8_t difference(std::size_t index, std::uint8_t byte) const {
        return (byte | ignored_bits_[index]) ^ values_[index];
    }

    // How many of the pattern's bytes match those from `data` before the first that doesn't.
    std::size_t fitting_bytes(const std::uint8_t* data) const;
    // The first match that begins in [from, to), looking at each byte of the data in turn.
    std::optional<std::size_t> find_bytewise(const std::uint8_t* data, std::size_t from, std::size_t to) const;
    // The first match that begins in [at, positions), looking only at those that pass the probes. Stops early, with
    // `at` at the first position not yet ruled out, when the comparisons have taken too long to go on this way.
    std::optional<std::size_t> find_by_probes(byte_span data, std::size_t& at, std::size_t positions);
    // Decides, once the comparisons have taken long, whether to go on with the probes, other probes or byte by byte.
    void judge_pace(byte_span data, std::size_t at, std::size_t positions);
    void calm_down();
    // Takes the probes that the fewest of `rows` rows of positions from `from` pass. Answers how many of them do.
    std::size_t choose_probes(const std::uint8_t* data, std::size_t from, std::size_t rows);
    [[nodiscard]] probe_set probes() const;
    [[nodiscard]] bool passes_probes(const std::uint8_t* position) const;

    std::vector<std::uint8_t> values_;
    std::vector<std::uint8_t> ignored_bits_; // for each byte, those set in its value that any byte may differ in
    // For each number n of bytes matched, when the next byte doesn't match the pattern's byte n: the bytes still
    // matched, those of the longest start of the pattern that the n bytes end with and that a byte other than byte n
    // follows; no_start where there is none, and the data's byte can be passed over.
    std::vector<std::ptrdiff_t> still_matched_;

    // The indices in the pattern of the bytes that rule out a position, in ascending order.
    std::array<std::size_t, max_probes> probes_{};
    std::size_t probe_count_ = 0;
    // The pace of the comparisons since it was last judged: the positions passed over and the work of comparing those
    // that passed the probes, in words compared.
    std::size_t paced_positions_ = 0;
    std::size_t work_ = 0;
    std::size_t pace_span_; // the positions after which the pace is judged
    // Choosing probes is costly, so it waits for as many positions after the last choice.
    std::size_t positions_since_choice_ = 0;
    std::size_t choice_distance_;
    std::size_t bytewise_left_ = 0; // positions to search byte by byte before the probes are tried again
    std::size_t bytewise_span_;     // the next time it comes to that
};

} // namespace zq
