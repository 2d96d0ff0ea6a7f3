/*
 * Turns the bytes that a terminal sends into key codes. `feed` adds them to `undecided_` and lets
 * `decode` take one unit after another off the front; a unit may give a key or be skipped without
 * one. A unit that has not arrived in full stays in `undecided_` until more bytes come or the
 * caller gives up with `time_out`, for which `input_ending` tells whether the rest could already
 * be a key. Finished keys queue in `keys_` in the order typed, and `take_key` removes them from
 * there.
 */
#include "sys/terminal/key_decoder.h"

#include "sys/terminal/code_page.h"
#include "sys/terminal/utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace zq {
namespace {

constexpr char escape = '\x1b';
constexpr char delete_code = '\x7f';

using maybe_key = std::optional<raw_key>;

// One unit of input. A length of 0 means that it has not arrived in full.
struct decoded {
    std::size_t length = 0;
    maybe_key key;
};

struct modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;

    // The parameter is 1 plus a bit for each.
    static modifiers from_parameter(int parameter) {
        constexpr int shift_bit = 1;
        constexpr int alt_bits = 2 | 8; // Alt and Meta
        constexpr int ctrl_bit = 4;
        // An absent parameter arrives as 0 and counts as 1, no modifier. 6 leaves the bits 1 and
        // 4, which are Shift and Ctrl.
        const int bits = std::max(parameter, 1) - 1;
        return {(bits & shift_bit) != 0, (bits & alt_bits) != 0, (bits & ctrl_bit) != 0};
    }
};

template <class Code, class Key> struct row {
    Code code;
    Key key;
};

// ESC [ A and ESC O A
constexpr row<char, raw::cursor_key> cursor_letters[] = {
    {'A', raw::up}, {'B', raw::down}, {'C', raw::right}, {'D', raw::left}, {'H', raw::home}, {'F', raw::end},
};

// ESC [ 2 ~
constexpr row<int, raw::cursor_key> cursor_numbers[] = {
    {1, raw::home}, {2, raw::ins},  {3, raw::del},  {4, raw::end},
    {5, raw::pgup}, {6, raw::pgdn}, {7, raw::home}, {8, raw::end},
};

// ESC [ 15 ~, for F1 to F20
constexpr int function_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

// ESC [ 27 ; modifiers ; character ~
constexpr int modified_character_number = 27;

template <class Code, class Key, std::size_t N> std::optional<Key> look_up(const row<Code, Key> (&rows)[N], Code code) {
    const auto found = std::ranges::find(rows, code, &row<Code, Key>::code);
    return found == std::end(rows) ? std::nullopt : std::optional(found->key);
}

constexpr bool in_range(char c, char first, char last) {
    return c >= first && c <= last;
}

// With Alt there is no key. Shift together with Ctrl is marked only for left and right; on the
// other cursor keys it is dropped and Ctrl remains.
maybe_key cursor_key(raw::cursor_key key, modifiers held) {
    if (held.alt)
        return std::nullopt;
    if (!held.ctrl)
        return held.shift ? key.plain | raw::shifted : key.plain;
    const bool horizontal = key.plain == raw::left.plain || key.plain == raw::right.plain;
    return held.shift && horizontal ? key.ctrl | raw::shifted : key.ctrl;
}

// One modifier counts: Alt before Ctrl, and Ctrl before Shift.
raw_key function_key(int number, modifiers held) {
    if (held.alt)
        return raw::alt_function(number);
    if (held.ctrl)
        return raw::ctrl_function(number);
    return held.shift ? raw::shift_function(number) : raw::function(number);
}

maybe_key alt_key(char c) {
    constexpr int zero_position = 9; // on the keyboard, 0 comes after 9
    if (in_range(c, 'a', 'z'))
        return raw::alt_letters[c - 'a'];
    if (in_range(c, 'A', 'Z'))
        return raw::alt_letters[c - 'A'];
    // Relies on ten consecutive codes from alt_1 on: '1' adds 0, '9' adds 8 and '0' adds 9.
    if (in_range(c, '0', '9'))
        return raw::alt_1 + (c == '0' ? zero_position : c - '1');
    switch (c) {
    case escape: return raw::alt_esc;
    case '\b':
    case delete_code: return raw::alt_backspace;
    case '\t': return raw::alt_tab;
    case '\r': return raw::alt_keypad_enter;
    default: return std::nullopt;
    }
}

// Serves both plain bytes and sequences that spell out a character code. The range is tested
// before the code is narrowed to a char, so that a large number cannot pass for another character.
// A zero byte gives no key.
maybe_key character_key(int code, modifiers held) {
    if (code <= 0 || code > delete_code)
        return std::nullopt;
    const char c = static_cast<char>(code);
    if (held.alt)
        return alt_key(c);
    if (held.shift && c == '\t')
        return raw::shift_tab;
    // Both cases of a letter give the same code: Ctrl with c or C is ctrl_a + 2.
    if (held.ctrl && (in_range(c, 'a', 'z') || in_range(c, 'A', 'Z')))
        return raw::ctrl_a + (c >= 'a' ? c - 'a' : c - 'A');
    if (held.ctrl && c == '\r')
        return '\n';
    // The delete code is what many terminals send for the Backspace key.
    return c == delete_code ? raw::backspace : code;
}

maybe_key lettered_key(char letter, modifiers held) {
    if (const auto key = look_up(cursor_letters, letter))
        return cursor_key(*key, held);
    // P to S are F1 to F4; the higher function keys come as numbers.
    if (in_range(letter, 'P', 'S'))
        return function_key(letter - 'P' + 1, held);
    return std::nullopt;
}

maybe_key numbered_key(int number, modifiers held, key_dialect dialect) {
    if (const auto key = look_up(cursor_numbers, number))
        return cursor_key(*key, held);
    const auto found = std::ranges::find(function_numbers, number);
    if (found == std::end(function_numbers))
        return std::nullopt;
    // The position in the table counts, because the numbers have gaps: 15 is at index 4 and gives
    // F5, while 17, the next entry, gives F6.
    int key = static_cast<int>(found - std::begin(function_numbers)) + 1;
    if (key > raw::function_keys::count) {
        // Numbers past the last function key mean shifted keys. On the Linux console they start
        // again at F1; elsewhere they are counted as if first_late_key were Shift+F1. An Alt or
        // Ctrl that is also held still wins in function_key.
        key -= dialect.linux_console ? raw::function_keys::count : raw::function_keys::first_late_key - 1;
        held.shift = true;
    }
    return function_key(key, held);
}

// Up to three numbers with ';' between them; an absent one is 0. Anything else is not a key.
std::optional<std::array<int, 3>> parse_parameters(std::string_view text) {
    std::array<int, 3> numbers{};
    for (int& number : numbers) {
        const std::string_view digits = text.substr(0, text.find(';'));
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
        // from_chars reports an error for an empty field too, which is let through and leaves the
        // number 0. A number too large for an int is refused. Thus ";5" gives 0, 5, 0.
        if (!digits.empty() && (error != std::errc{} || end != digits.end()))
            return std::nullopt;
        // The last field has no ';' after it, so the step is limited to what is left.
        text.remove_prefix(std::min(text.size(), digits.size() + 1));
    }
    // Text left after three numbers, as in "1;2;3;4", means that this is not a key.
    return text.empty() ? std::optional(numbers) : std::nullopt;
}

// ESC [ parameters final
maybe_key control_sequence_key(std::string_view parameters, char final, key_dialect dialect) {
    const auto numbers = parse_parameters(parameters);
    if (!numbers)
        return std::nullopt;
    const auto [number, modifier, character] = *numbers;
    const modifiers held = modifiers::from_parameter(modifier);
    switch (final) {
    case '~':
        // In "27;2;9" the 2 is Shift and the 9 a tab, which makes Shift+Tab.
        return number == modified_character_number ? character_key(character, held)
                                                   : numbered_key(number, held, dialect);
    // Here the character comes first: "97;5" is an a with Ctrl.
    case 'u': return character_key(number, held);
    case 'Z': return raw::shift_tab;
    // These two final characters say the modifier themselves, so a modifier parameter is not
    // looked at.
    case '$': return numbered_key(number, {.shift = true}, dialect);
    case '^': return numbered_key(number, {.ctrl = true}, dialect);
    default: break;
    }
    // Before a letter the first number is absent or 1, as in "1;5A" for Ctrl+Up. A higher one
    // belongs to some other sequence.
    if (number > 1)
        return std::nullopt;
    // Small letters are the shifted cursor keys: ESC [ a is Shift+Up.
    if (parameters.empty() && in_range(final, 'a', 'd'))
        return lettered_key(static_cast<char>(final - 'a' + 'A'), {.shift = true});
    return lettered_key(final, held);
}

// ESC O modifier final
maybe_key shift_sequence_key(std::string_view parameters, char final) {
    const auto numbers = parse_parameters(parameters);
    if (!numbers)
        return std::nullopt;
    if (final == 'M')
        return raw::enter;
    // After ESC O the small letters mean Ctrl, not Shift as after ESC [.
    if (in_range(final, 'a', 'd'))
        return lettered_key(static_cast<char>(final - 'a' + 'A'), {.ctrl = true});
    // The modifier may stand alone or follow a 1: "5P" and "1;5P" both yield 5, Ctrl+F1.
    return lettered_key(final, modifiers::from_parameter(std::ranges::max(*numbers)));
}

// ESC [ ... and ESC O ...
decoded decode_sequence(std::string_view input, key_dialect dialect) {
    constexpr std::size_t introducer_length = 2;
    constexpr std::string_view console_function = "\x1b[[";
    constexpr std::string_view mouse_report = "\x1b[M";
    constexpr std::size_t mouse_report_length = 6;
    constexpr std::size_t rxvt_shifted_length = 4; // ESC [ 2 $, although '$' is no final byte

    // Has to precede the general loop, which would take the second '[' for the final character and
    // leave the letter behind as typed text.
    if (input.starts_with(console_function)) {
        if (input.size() == console_function.size())
            return {};
        const char letter = input[console_function.size()];
        return {console_function.size() + 1,
                in_range(letter, 'A', 'E') ? maybe_key(raw::function(letter - 'A' + 1)) : std::nullopt};
    }
    // Three more bytes follow the M and can have any value, so they are counted, not examined. The
    // report is skipped without a key.
    if (input.starts_with(mouse_report))
        return {input.size() < mouse_report_length ? 0 : mouse_report_length};

    for (std::size_t at = introducer_length; at < input.size(); ++at) {
        const char c = input[at];
        // A byte that cannot belong to a sequence ends the unit and is left for the next one. If
        // it comes straight after the introducer, this was Alt with a character: ESC O gives
        // Alt+O, whereas Alt+[ has no key.
        if (!in_range(c, ' ', '~'))
            return {at, at == introducer_length ? alt_key(input[1]) : std::nullopt};
        // The characters from '@' on end a sequence. '$' does so only as the fourth byte, after a
        // single digit.
        if (c >= '@' || (c == '$' && at + 1 == rxvt_shifted_length)) {
            const std::string_view parameters = input.substr(introducer_length, at - introducer_length);
            return {at + 1,
                    input[1] == '[' ? control_sequence_key(parameters, c, dialect) : shift_sequence_key(parameters, c)};
        }
    }
    return {};
}

// ESC ] text BEL, or up to ESC \: a terminal's answer to a question that some other program asked.
decoded skip_control_string(std::string_view input) {
    // The search starts at 1 to pass over the Esc that opens the string.
    const auto end = input.find_first_of("\a\x1b", 1);
    if (end == std::string_view::npos)
        return {};
    if (input[end] != escape)
        return {end + 1};
    // This Esc may be the first half of the end mark, so the next byte has to be awaited.
    if (end + 1 == input.size())
        return {};
    // An Esc before anything else breaks the string off; it is not consumed, because it opens the
    // next unit.
    return {input[end + 1] == '\\' ? end + 2 : end};
}

decoded decode_character(std::string_view input, key_dialect dialect) {
    const auto first = static_cast<std::uint8_t>(input[0]);
    if (first <= delete_code)
        return {1, character_key(first, {})};
    if (!dialect.utf8)
        return {1, first};
    const auto [length, code_point] = decode_utf8(input);
    // A character that the code page lacks is consumed without a key. A length of 0 would make
    // `feed` wait for more bytes.
    return {length, code_point ? unicode_to_cp437(*code_point) : std::nullopt};
}

bool starts_sequence(char after_escape) {
    return after_escape == '[' || after_escape == 'O';
}

// Some terminals put an Esc before a whole sequence to say Alt.
decoded decode_double_escape(std::string_view input, key_dialect dialect) {
    // The third byte decides whether the second Esc opens a sequence.
    if (input.size() == 2)
        return {};
    // Only the first Esc is taken as a key; the second is decoded afresh with what follows.
    if (!starts_sequence(input[2]))
        return {1, raw::esc};
    const decoded inner = decode_sequence(input.substr(1), dialect);
    if (inner.length == 0)
        return {};
    // Of the sequences with an extra Esc, those for an unmodified function key give a key: ESC ESC
    // O P is F1 inside and becomes Alt+F1. The others are consumed whole, so that no letters of
    // theirs turn up as typed text.
    for (int number = 1; number <= raw::function_keys::count; ++number) {
        if (inner.key == raw::function(number))
            return {inner.length + 1, raw::alt_function(number)};
    }
    return {inner.length + 1};
}

// The input must not be empty.
decoded decode(std::string_view input, key_dialect dialect) {
    if (input[0] != escape)
        return decode_character(input, dialect);
    // A lone Esc may be the key itself or the start of a sequence. Only the passing of time can
    // tell, which `time_out` stands for.
    if (input.size() == 1)
        return {};
    if (starts_sequence(input[1]))
        return decode_sequence(input, dialect);
    // These open control strings, so Alt with a capital P is recognized only when nothing follows
    // and `time_out` settles it.
    if (std::string_view("]P_^").find(input[1]) != std::string_view::npos)
        return skip_control_string(input);
    if (input[1] == escape)
        return decode_double_escape(input, dialect);
    // The length covers the whole character, even one of several bytes for which Alt has no key;
    // otherwise its remaining bytes would be read as further input.
    const std::size_t length = decode_character(input.substr(1), dialect).length;
    return length == 0 ? decoded{} : decoded{length + 1, alt_key(input[1])};
}

} // namespace

void key_decoder::feed(std::string_view bytes) {
    undecided_ += bytes;
    // A view into `undecided_`, which therefore must not change before the loop is over.
    std::string_view rest = undecided_;
    while (!rest.empty()) {
        const decoded unit = decode(rest, dialect_);
        if (unit.length == 0)
            break;
        if (unit.key)
            keys_.push_back(*unit.key);
        rest.remove_prefix(unit.length);
    }
    // Keeps just the tail that the loop could not decide.
    undecided_.erase(0, undecided_.size() - rest.size());
}

key_decoder::ending key_decoder::input_ending() const {
    if (undecided_.empty())
        return ending::whole_key;
    // Esc alone could be a key, and so could Esc with one character that has an Alt code, such as
    // ESC O. ESC [ could not, nor could anything longer.
    const bool spells_key = undecided_[0] == escape &&
                            (undecided_.size() == 1 || (undecided_.size() == 2 && alt_key(undecided_[1]).has_value()));
    return spells_key ? ending::maybe_key : ending::part_of_sequence;
}

void key_decoder::time_out() {
    if (input_ending() == ending::maybe_key)
        keys_.push_back(undecided_.size() == 1 ? raw::esc : *alt_key(undecided_[1]));
    // The start of a sequence that was never finished is dropped, or it would swallow the keys
    // typed next.
    undecided_.clear();
}

// There must be a key in the queue, since front and pop_front on an empty one are undefined.
raw_key key_decoder::take_key() {
    const raw_key key = keys_.front();
    keys_.pop_front();
    return key;
}

} // namespace zq
