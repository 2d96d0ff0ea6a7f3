// Arbitrary keys against the whole program.
//
// The input is a line with the name of the sample to open, a byte that chooses the screen's size, and the keys. A byte
// below 80h is that key; the others are the named keys in their order; a zero and a byte count back from the last key.

#include "harness/program.h"
#include "harness/samples.h"
#include "harness/target.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

namespace zq::fuzz {
namespace {

constexpr std::size_t max_keys = 300;
constexpr key_code first_named_byte = 0x80;
constexpr key_code last_key = key_code_count - 1;
constexpr key_code named_keys_in_one_byte = 0x80;

constexpr screen_size screen_sizes[] = {small_screen, {80, 25}, {132, 30}, {40, 10}, {12, 5}, {1, 1}};

key_list decode_keys(byte_span bytes) {
    key_list keys;
    for (std::size_t i = 0; i < bytes.size() && keys.size() < max_keys; ++i) {
        if (bytes[i] >= first_named_byte)
            keys.push_back(key_alt_esc + bytes[i] - first_named_byte);
        else if (bytes[i] != 0)
            keys.push_back(bytes[i]);
        else if (++i < bytes.size())
            keys.push_back(last_key - bytes[i]);
    }
    return keys;
}

// For ASCII and the named keys.
std::string encode_keys(const key_list& keys) {
    std::string bytes;
    for (const key_code key : keys) {
        if (key < key_alt_esc)
            bytes += static_cast<char>(key);
        else if (key < key_alt_esc + named_keys_in_one_byte)
            bytes += static_cast<char>(key - key_alt_esc + first_named_byte);
        else
            bytes += {'\0', static_cast<char>(last_key - key)};
    }
    return bytes;
}

void press_keys(std::string_view input) {
    const sample* const opened = find_sample(take_line(input));
    if (!opened || input.empty())
        return;
    const confinement place;
    std::filesystem::create_directory("folder");
    place.dir.write("folder/data", sample_content("data"));
    place.dir.write("text.c", sample_content("text.c"));
    place.dir.write(opened->name, opened->content());

    const byte_span bytes = bytes_of(input);
    run_with_keys(place, {"--auto", std::string(opened->name)}, decode_keys(bytes.subspan(1)),
                  screen_sizes[bytes.front() % std::size(screen_sizes)]);
}

key_list answering(key_list keys, std::string_view answer) {
    return std::move(keys) + typed(answer);
}

// Keys that do something as a whole, and that mutation would take long to string together.
input_list phrases() {
    const key_list lists[] = {
        {key_shift_down, key_shift_right, key_ctrl_ins},
        {key_shift_ctrl_right, key_shift_del, key_shift_ins, key_alt_u, key_alt_r},
        {key_f6, key_down, key_enter},
        {key_f6, key_up, key_enter},
        {key_f6, key_ctrl_pgup, key_enter},
        {key_f6, key_ctrl_pgup, key_down, key_down, key_enter},
        {key_alt_f5, key_shift_left, key_shift_up, key_right, key_enter},
        {key_alt_f3, 'y'},
        {key_alt_0, key_up, key_enter},
        {key_f1, key_tab, key_enter, key_backspace},
        {key_alt_f, 'n', key_enter},
        {key_alt_e, 's'},
        {key_alt_w, 'p'},
        {key_alt_w, 'o', key_down, key_enter, key_down, key_enter},
        {key_alt_l, key_down, key_enter, key_enter},
        {key_ctrl_t, key_right, key_down, key_enter},
        {key_alt_q},
        {key_f2, key_enter},
        {key_f8, key_down, key_enter},
        answering({key_f4}, "41"),
        answering({key_f5}, "0x20\n"),
        answering({key_f7}, "a\n"),
        answering({key_f8}, "100\ny"),
        answering({key_ctrl_e}, "a\tb\n"),
        answering({key_ctrl_a}, "jmp 0\n"),
        answering({key_ctrl_o}, "listing\n"),
        answering({key_f3}, "text.c\n"),
        answering({key_f3}, "folder/data\n"),
        answering({key_alt_z}, "true\n"),
        answering({key_alt_f, 'a'}, "copy\n"),
        answering({key_alt_f, 'p'}, "work\ny"),
        answering({key_alt_e, 'f'}, "text.c\n"),
        answering({key_alt_e, 'i'}, "pasted\n"),
        answering({key_alt_e, 'e'}, "1+1\n\33"),
        typed("nlabel\n"),
        typed("#remark\t\n"),
        typed("x\n"),
    };
    input_list encoded;
    std::ranges::transform(lists, std::back_inserter(encoded), encode_keys);
    return encoded;
}

// Each sample gets all the phrases in an order of its own. Mutation alone keeps to short inputs, which miss what
// happens only after several steps.
input_list key_seeds() {
    input_list keys = phrases();
    std::mt19937 random;
    input_list seeds;
    for (const sample& opened : all_samples()) {
        std::ranges::shuffle(keys, random);
        seeds.push_back(std::accumulate(keys.begin(), keys.end(), std::string(opened.name) + '\n' + '\0'));
    }
    return seeds;
}

} // namespace

target_list key_targets() {
    return {{"keys", press_keys, key_seeds, phrases(), build_all_samples}};
}

} // namespace zq::fuzz
