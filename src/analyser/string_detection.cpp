#include "analyser/string_detection.h"

#include "analyser/char_class.h"
#include "analyser/label_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zq {
namespace {

constexpr std::string_view narrow_kind = "strz";
constexpr std::string_view wide_kind = "strw";
constexpr std::size_t narrow_label_characters = 29;
constexpr std::size_t wide_label_characters = 30;

constexpr std::size_t wide_character_size = 2;
constexpr char wide_substitute = '\x94';

constexpr int baseline_rating = 5;
constexpr int nul_badness = 51;
constexpr int penalty_per_bad = 5;
constexpr int characters_per_point = 5;
constexpr std::array bonus_by_word_length = {0, 0, 1, 2, 4, 8, 16, 16, 10, 8, 6, 3};

struct text_census {
    int letters = 0;
    int words = 0;
    int bad = 0;
};

text_census count_characters(std::string_view text) {
    text_census census;
    bool in_word = false;
    for (const char c : text) {
        const char_class kind = class_of_char(c);
        const bool is_letter = kind == char_class::letter || kind == char_class::digit;
        census.letters += is_letter;
        census.words += is_letter && !in_word;
        in_word = is_letter;
        if (kind == char_class::unprintable)
            census.bad += c == '\0' ? nul_badness : 1;
    }
    return census;
}

std::optional<analy_string> narrow_candidate(byte_span bytes) {
    const auto terminator = std::ranges::find(bytes, 0);
    if (terminator == bytes.end())
        return std::nullopt;
    std::string text(bytes.begin(), terminator);
    const std::size_t length = text.size() + 1;
    return analy_string{narrow_kind, std::move(text), length};
}

// The last character that `bytes` hold counts as the terminator, whatever it is.
analy_string wide_candidate(byte_span bytes) {
    std::string text;
    for (; bytes.size() >= 2 * wide_character_size && (bytes[0] || bytes[1]);
         bytes = bytes.subspan(wide_character_size))
        text += bytes[1] ? wide_substitute : static_cast<char>(bytes[0]);
    const std::size_t length = (text.size() + 1) * wide_character_size;
    return {wide_kind, std::move(text), length};
}

} // namespace

std::string analy_string::label_prefix() const {
    const std::size_t shown = kind_name == wide_kind ? wide_label_characters : narrow_label_characters;
    return make_valid_label(std::string(kind_name) + '_' + text.substr(0, shown));
}

int string_rating(std::string_view text) {
    const auto length = static_cast<int>(text.size());
    const text_census census = count_characters(text);
    const int penalty = penalty_per_bad * census.bad;
    if (2 * penalty > length)
        return rejected_rating;
    if (census.words == 0)
        return length / 2 - penalty + 1;

    const int average = census.letters / census.words;
    const int bonus = average < std::ssize(bonus_by_word_length) ? bonus_by_word_length[average] : 0;
    return bonus + 2 * census.words + length / characters_per_point - penalty + average;
}

std::optional<analy_string> detect_string(byte_span bytes) {
    std::optional<analy_string> best;
    int best_rating = baseline_rating;
    const auto consider = [&](std::optional<analy_string> candidate) {
        if (const int rating = candidate ? string_rating(candidate->text) : rejected_rating; rating > best_rating) {
            best = std::move(candidate);
            best_rating = rating;
        }
    };
    consider(narrow_candidate(bytes));
    consider(wide_candidate(bytes));
    return best;
}

} // namespace zq
