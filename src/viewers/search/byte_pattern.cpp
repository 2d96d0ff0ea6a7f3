#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace zq {

struct probed_byte {
    std::uint8_t value;
    std::uint8_t ignored_bits;
    std::size_t at; // in the pattern
};

struct probe_set {
    std::array<probed_byte, byte_pattern::max_probes> bytes;
    std::size_t count;
};

namespace {

constexpr std::uint8_t lower_case_bit = 'a' - 'A';

static_assert(std::endian::native == std::endian::little, "the first byte of memory is the low byte of a word");
constexpr std::size_t word_size = sizeof(std::uint64_t);

std::uint64_t word_at(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, word_size);
    return word;
}

// The scan compares a row of bytes at a time, and looks at several rows before it asks whether any matched. Without a
// target that has instructions as wide as a row, the compiler splits it into narrower ones.
constexpr std::size_t row_size = 32;
using byte_row = std::uint8_t __attribute__((vector_size(row_size)));
using row_mask = std::int8_t __attribute__((vector_size(row_size))); // all ones in the lanes that compare equal
using row_bits = std::uint32_t;                                      // a bit for each lane, lane 0 in bit 0
static_assert(sizeof(row_bits) * bits_per_byte == row_size);
constexpr std::size_t words_per_row = row_size / word_size;
constexpr std::size_t rows_per_turn = 8;

// The pace of the comparisons is judged in work, counted in words compared: a position that passes the probes costs
// as much as this many words, besides those that it takes to compare it with the pattern.
constexpr std::size_t candidate_work = 8;
// Where the work stays below one word for this many positions passed over, the probes rule out nearly every position,
// and the search runs at the pace of the scan: about one position in 128 passes them. Four probes keep random data of
// four letters at that pace.
constexpr std::size_t calm_positions_per_work = 16;
// Where it exceeds a word for each position, searching byte by byte is quicker.
constexpr std::size_t heavy_work_per_position = 1;
// The pace is judged first after this many positions, then after twice as many each time that it stays middling.
constexpr std::size_t first_pace_span = 0x1000;
constexpr std::size_t longest_pace_span = 0x100000;
// Where no probes would rule out enough positions, the search goes byte by byte for a stretch, longer each time.
constexpr std::size_t first_bytewise_span = 0x10000;
constexpr std::size_t longest_bytewise_span = 0x400000;
// Probes are chosen by the positions ahead that they would let pass, among at most this many bytes of the pattern,
// spread over it, and the bytes at which those positions that pass the rarest byte first differ from the pattern.
constexpr std::size_t sampled_rows = 32;
// Choices that follow each other closer than this are taken further apart each time.
constexpr std::size_t first_choice_distance = 0x1000;
constexpr std::size_t longest_choice_distance = 0x400000;
constexpr std::size_t quiet_positions = 4 * longest_choice_distance;
constexpr std::size_t spread_probes = 64;
constexpr std::size_t probes_from_mismatches = 16;

// The turn of rows in which the scan found positions that pass every probe, from the row `row` of the scanned rows;
// `rows` is fewer than a turn's at the end of them, where there may be none that pass.
struct candidate_turn {
    std::size_t row;
    std::size_t rows;
    std::array<row_bits, rows_per_turn> positions; // for each row
};

// The lanes of the positions of a row from `positions` at which every probe matches. No vector crosses a call, as the
// way they are passed differs between the targets.
template <bool folds_case, std::size_t probes>
[[gnu::always_inline]] inline void mark_candidates(row_mask& matching, const std::uint8_t* positions,
                                                   const probe_set& set) {
    for (std::size_t probe = 0; probe != probes; ++probe) {
        byte_row at_probe;
        std::memcpy(&at_probe, positions + set.bytes[probe].at, row_size);
        if constexpr (folds_case)
            at_probe |= set.bytes[probe].ignored_bits;
        if (probe == 0)
            matching = at_probe == set.bytes[probe].value;
        else
            matching &= at_probe == set.bytes[probe].value;
    }
}

[[gnu::always_inline]] inline bool has_any(const row_mask& lanes) {
    std::uint64_t words[words_per_row];
    std::memcpy(words, &lanes, row_size);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words)
        any |= word;
    return any != 0;
}

[[gnu::always_inline]] inline row_bits bits_of(const row_mask& lanes) {
    // Byte k of a word keeps its bit 9k; the product adds the word shifted by each whole number of bytes, which moves
    // that bit, and no other, into bit 56 + k, with no carry.
    constexpr std::uint64_t bit_9k_of_byte_k = 0x8040201008040201;
    constexpr std::uint64_t one_in_each_byte = 0x0101010101010101;
    constexpr int top_byte = 56;
    std::uint64_t words[words_per_row];
    std::memcpy(words, &lanes, row_size);
    row_bits bits = 0;
    for (std::size_t word = 0; word != words_per_row; ++word) {
        const std::uint64_t gathered = ((words[word] & bit_9k_of_byte_k) * one_in_each_byte) >> top_byte;
        bits |= static_cast<row_bits>(gathered << (word * word_size)); // a lane is a byte
    }
    return bits;
}

// The first turn of rows from `data`, of `rows` in all, in which every probe matches somewhere. Where that is rare, the
// rows of the turn are compared again once it is found, which costs less than keeping them all the while; where it is
// common, they are kept. The probes are a copy, and the turn is made only at the end, so that nothing the loop stores
// could change them and they stay in registers.
template <bool folds_case, std::size_t probes, bool keeps_rows>
[[gnu::always_inline]] inline candidate_turn first_turn_with_candidates(const std::uint8_t* data, std::size_t rows,
                                                                        const probe_set set) {
    std::size_t first = 0;
    for (; first + rows_per_turn <= rows; first += rows_per_turn) {
        row_mask kept[keeps_rows ? rows_per_turn : 1];
        row_mask any{};
#pragma GCC unroll 8 // rows_per_turn, which the pragma can't name
        for (std::size_t row = 0; row != rows_per_turn; ++row) {
            row_mask& lanes = kept[keeps_rows ? row : 0];
            mark_candidates<folds_case, probes>(lanes, data + (first + row) * row_size, set);
            any |= lanes;
        }
        if (has_any(any)) {
            if constexpr (keeps_rows) {
                candidate_turn turn{first, rows_per_turn, {}};
                for (std::size_t row = 0; row != rows_per_turn; ++row)
                    turn.positions[row] = bits_of(kept[row]);
                return turn;
            }
            break;
        }
    }
    candidate_turn turn{first, std::min(rows - first, rows_per_turn), {}};
    for (std::size_t row = 0; row != turn.rows; ++row) {
        row_mask lanes;
        mark_candidates<folds_case, probes>(lanes, data + (first + row) * row_size, set);
        turn.positions[row] = bits_of(lanes);
    }
    return turn;
}

// Two probes are the most common, and rule out nearly everything where they are enough. More are taken where the data
// lets many positions pass.
template <bool folds_case>
[[gnu::always_inline]] inline candidate_turn first_turn_by_probes(const std::uint8_t* data, std::size_t rows,
                                                                  const probe_set& set) {
    static_assert(byte_pattern::max_probes == 4);
    switch (set.count) {
    case 2: return first_turn_with_candidates<folds_case, 2, false>(data, rows, set);
    case 3: return first_turn_with_candidates<folds_case, 3, true>(data, rows, set);
    default: return first_turn_with_candidates<folds_case, 4, true>(data, rows, set);
    }
}

// The scan takes nearly all of the time that a search spends in the program, so on x86-64 it is built for wider vector
// instructions too, which are used where the processor has them.
#if defined(__x86_64__)
#define ZQ_ALSO_FOR_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define ZQ_ALSO_FOR_WIDER_VECTORS
#endif

ZQ_ALSO_FOR_WIDER_VECTORS candidate_turn first_turn_matching(const std::uint8_t* data, std::size_t rows,
                                                             const probe_set& set) {
    return first_turn_by_probes<false>(data, rows, set);
}

ZQ_ALSO_FOR_WIDER_VECTORS candidate_turn first_turn_matching_any_case(const std::uint8_t* data, std::size_t rows,
                                                                      const probe_set& set) {
    return first_turn_by_probes<true>(data, rows, set);
}

// The positions of a row at which one probe matches.
row_bits matching_in_row(const std::uint8_t* row, probed_byte probe) {
    byte_row at_probe;
    std::memcpy(&at_probe, row + probe.at, row_size);
    return bits_of((at_probe | probe.ignored_bits) == probe.value);
}

} // namespace

byte_pattern::byte_pattern(byte_span bytes, bool ignore_case)
    : still_matched_(bytes.size()), pace_span_(first_pace_span), choice_distance_(0),
      bytewise_span_(std::max(first_bytewise_span, bytes.size())) {
    values_.reserve(bytes.size());
    ignored_bits_.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        const std::uint8_t ignored_bits = ignore_case && is_letter(static_cast<char>(byte)) ? lower_case_bit : 0;
        values_.push_back(byte | ignored_bits);
        ignored_bits_.push_back(ignored_bits);
    }
    // Until the data has been seen: two different bytes rule out the long runs of one value that files are full of.
    std::size_t last = size() - 1;
    while (last > 1 && values_[last] == values_.front())
        --last;
    probes_ = {0, last};
    probe_count_ = 2;

    // Bytes match when they are equal once folded, so the table is made from the folded values. `border` is the
    // longest start of the pattern that its first `matched` bytes end with, shorter than them.
    still_matched_.front() = no_start;
    std::ptrdiff_t border = no_start;
    for (std::size_t matched = 0; matched + 1 != size();) {
        while (border != no_start && values_[matched] != values_[static_cast<std::size_t>(border)])
            border = still_matched_[static_cast<std::size_t>(border)];
        ++matched;
        ++border;
        still_matched_[matched] = values_[matched] == values_[static_cast<std::size_t>(border)]
                                      ? still_matched_[static_cast<std::size_t>(border)]
                                      : border;
    }
}

// Compares a word at a time; the last word may overlap the one before.
std::size_t byte_pattern::fitting_bytes(const std::uint8_t* data) const {
    if (size() < word_size) {
        std::size_t fitting = 0;
        while (fitting != size() && difference(fitting, data[fitting]) == 0)
            ++fitting;
        return fitting;
    }
    const std::size_t last_word = size() - word_size;
    for (std::size_t at = 0;; at += word_size) {
        at = std::min(at, last_word);
        if (const std::uint64_t differing = (word_at(data + at) | word_at(&ignored_bits_[at])) ^ word_at(&values_[at]))
            return at + static_cast<std::size_t>(std::countr_zero(differing)) / bits_per_byte;
        if (at == last_word)
            return size();
    }
}

// After a mismatch the pattern moves on only as far as the part already matched allows, and keeps what still matches,
// so there are at most two comparisons for each byte of the data.
std::optional<std::size_t> byte_pattern::find_bytewise(const std::uint8_t* data, std::size_t from,
                                                       std::size_t to) const {
    const auto whole = static_cast<std::ptrdiff_t>(size());
    std::ptrdiff_t matched = 0;
    for (std::size_t at = from; at != to + size() - 1; ++at) {
        while (matched != no_start && difference(static_cast<std::size_t>(matched), data[at]) != 0)
            matched = still_matched_[static_cast<std::size_t>(matched)];
        if (++matched == whole)
            return at + 1 - size();
    }
    return std::nullopt;
}

std::optional<std::size_t> byte_pattern::find_in(byte_span data) {
    const std::size_t positions = data.size() - std::min(data.size(), size() - 1);
    // Where one match follows the last, as each does in a Replace All of dense matches, no scan is needed to find it.
    if (positions != 0 && fitting_bytes(data.data()) == size()) {
        if (bytewise_left_ != 0) {
            --bytewise_left_;
            ++positions_since_choice_;
        }
        return 0;
    }
    std::size_t at = 0;
    while (at < positions) {
        if (bytewise_left_ == 0) {
            if (const auto found = find_by_probes(data, at, positions))
                return found;
            if (at < positions)
                judge_pace(data, at, positions);
            continue;
        }
        const std::size_t to = at + std::min(bytewise_left_, positions - at);
        const auto found = find_bytewise(data.data(), at, to);
        const std::size_t passed = (found ? *found + 1 : to) - at;
        bytewise_left_ -= passed;
        positions_since_choice_ += passed;
        if (found)
            return found;
        at = to;
    }
    return std::nullopt;
}

std::optional<std::size_t> byte_pattern::find_by_probes(byte_span data, std::size_t& at, std::size_t positions) {
    const probe_set set = probes();
    const bool folds_case = std::ranges::any_of(set.bytes.begin(), set.bytes.begin() + set.count,
                                                [](const probed_byte& probe) { return probe.ignored_bits != 0; });
    const auto scan = folds_case ? first_turn_matching_any_case : first_turn_matching;
    std::size_t counted = at; // the positions before it are in `paced_positions_`
    const auto count_to = [&](std::size_t position) {
        paced_positions_ += position - counted;
        counted = position;
        at = position;
    };
    // Answers whether the search goes on this way after the candidate.
    const auto compare = [&](std::size_t candidate, std::optional<std::size_t>& found) {
        const std::size_t fitting = fitting_bytes(data.data() + candidate);
        count_to(candidate + 1);
        if (fitting == size()) {
            at = candidate;
            found = candidate;
            return false;
        }
        work_ += candidate_work + fitting / word_size;
        if (work_ > pace_span_ * heavy_work_per_position)
            return false;
        if (paced_positions_ >= pace_span_) {
            if (work_ * calm_positions_per_work > paced_positions_)
                return false;
            calm_down();
        }
        return true;
    };
    std::optional<std::size_t> found;
    for (;;) {
        const std::size_t rows = (positions - at) / row_size;
        const std::size_t scanned_from = at;
        const candidate_turn turn = scan(data.data() + scanned_from, rows, set);
        for (std::size_t row = 0; row != turn.rows; ++row) {
            const std::size_t row_start = scanned_from + (turn.row + row) * row_size;
            for (row_bits candidates = turn.positions[row]; candidates != 0; candidates &= candidates - 1) {
                if (!compare(row_start + static_cast<std::size_t>(std::countr_zero(candidates)), found))
                    return found;
            }
        }
        if (turn.row + turn.rows == rows) {
            // The positions of no whole row, which the scan leaves.
            for (std::size_t position = scanned_from + rows * row_size; position != positions; ++position) {
                if (passes_probes(data.data() + position) && !compare(position, found))
                    return found;
            }
            count_to(positions);
            return std::nullopt;
        }
        at = scanned_from + (turn.row + turn.rows) * row_size;
    }
}

// After a calm span, the next is judged on its own.
void byte_pattern::calm_down() {
    positions_since_choice_ += paced_positions_;
    paced_positions_ = 0;
    work_ = 0;
    pace_span_ = first_pace_span;
}

probe_set byte_pattern::probes() const {
    probe_set set{{}, probe_count_};
    for (std::size_t probe = 0; probe != probe_count_; ++probe)
        set.bytes[probe] = {values_[probes_[probe]], ignored_bits_[probes_[probe]], probes_[probe]};
    return set;
}

bool byte_pattern::passes_probes(const std::uint8_t* position) const {
    for (std::size_t probe = 0; probe != probe_count_; ++probe) {
        if (difference(probes_[probe], position[probes_[probe]]) != 0)
            return false;
    }
    return true;
}

void byte_pattern::judge_pace(byte_span data, std::size_t at, std::size_t positions) {
    const bool heavy = work_ > paced_positions_ * heavy_work_per_position;
    positions_since_choice_ += paced_positions_;
    paced_positions_ = 0;
    work_ = 0;
    // The sample is taken ahead where the data reaches so far, else from its end.
    constexpr std::size_t sampled_positions = sampled_rows * row_size;
    const std::size_t from =
        positions - at >= sampled_positions ? at : positions - std::min(positions, sampled_positions);
    const std::size_t rows = std::min(sampled_positions, positions - from) / row_size;
    // Choosing takes as long as scanning many positions, so where it has to be done again soon, the distance between
    // two choices grows.
    if (rows != 0 && positions_since_choice_ >= choice_distance_) {
        choice_distance_ = positions_since_choice_ < quiet_positions
                               ? std::clamp(choice_distance_ * 2, first_choice_distance, longest_choice_distance)
                               : first_choice_distance;
        positions_since_choice_ = 0;
        const std::size_t passing = choose_probes(data.data(), from, rows);
        if (passing * candidate_work * calm_positions_per_work <= rows * row_size) {
            pace_span_ = first_pace_span;
            return;
        }
    }
    if (heavy) {
        bytewise_left_ = bytewise_span_;
        bytewise_span_ = std::min(bytewise_span_ * 2, std::max(longest_bytewise_span, size()));
        pace_span_ = first_pace_span;
    } else {
        pace_span_ = std::min(pace_span_ * 2, longest_pace_span);
    }
}

// Each probe added is the one that rules out the most of the positions that pass those before it. Those that it may be
// chosen from are spread over the pattern, and where a position that passes first differs from the pattern, which
// rules out the positions that repeat it, as in data that repeats itself.
std::size_t byte_pattern::choose_probes(const std::uint8_t* data, std::size_t from, std::size_t rows) {
    using sample_bits = std::array<row_bits, sampled_rows>; // a bit for each position of the sample
    const auto count_of = [rows](const sample_bits& bits) {
        std::size_t count = 0;
        for (std::size_t row = 0; row != rows; ++row)
            count += static_cast<std::size_t>(std::popcount(bits[row]));
        return count;
    };
    std::vector<std::size_t> choices;
    std::vector<sample_bits> matching; // for each choice, the positions at which its byte matches
    const auto add_choice = [&](std::size_t index) {
        if (std::ranges::find(choices, index) != choices.end())
            return;
        choices.push_back(index);
        sample_bits& bits = matching.emplace_back();
        for (std::size_t row = 0; row != rows; ++row)
            bits[row] = matching_in_row(data + from + row * row_size, {values_[index], ignored_bits_[index], index});
    };
    const std::size_t spread = std::min(size(), spread_probes);
    for (std::size_t choice = 0; choice != spread; ++choice)
        add_choice(spread == 1 ? 0 : choice * (size() - 1) / (spread - 1));

    sample_bits passing{};
    std::fill_n(passing.begin(), rows, ~row_bits{0});
    std::size_t passing_count = rows * row_size;
    probe_count_ = 0;
    while (probe_count_ != max_probes) {
        std::size_t mismatches = 0;
        for (std::size_t row = 0; probe_count_ != 0 && row != rows && mismatches != probes_from_mismatches; ++row) {
            for (row_bits bits = passing[row]; bits != 0 && mismatches != probes_from_mismatches; bits &= bits - 1) {
                ++mismatches;
                const std::size_t position = from + row * row_size + static_cast<std::size_t>(std::countr_zero(bits));
                if (const std::size_t fitting = fitting_bytes(data + position); fitting != size())
                    add_choice(fitting);
            }
        }
        // Two probes are taken in any case, as the scan looks at two at least.
        std::optional<std::size_t> best;
        std::size_t least = probe_count_ < 2 ? passing_count + 1 : passing_count;
        for (std::size_t choice = 0; choice != choices.size(); ++choice) {
            if (std::ranges::find(probes_.begin(), probes_.begin() + probe_count_, choices[choice]) !=
                probes_.begin() + probe_count_)
                continue;
            sample_bits both;
            std::ranges::transform(passing, matching[choice], both.begin(), std::bit_and{});
            const std::size_t passes = count_of(both);
            if (passes < least || (passes == least && best && count_of(matching[choice]) < count_of(matching[*best]))) {
                least = passes;
                best = choice;
            }
        }
        if (!best)
            break;
        probes_[probe_count_++] = choices[*best];
        std::ranges::transform(passing, matching[*best], passing.begin(), std::bit_and{});
        passing_count = least;
        // The fewest that pass the sample would pass more of the data beyond it, so another probe is taken while one
        // would rule out more.
        if (probe_count_ >= 2 && passing_count == 0)
            break;
    }
    if (probe_count_ == 1) // a pattern of one byte
        probes_[probe_count_++] = probes_[0];
    std::sort(probes_.begin(), probes_.begin() + static_cast<std::ptrdiff_t>(probe_count_));
    return passing_count;
}

} // namespace zq
