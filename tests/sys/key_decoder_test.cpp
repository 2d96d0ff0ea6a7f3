/*
 * Tests how bytes from a terminal become keys. The helper decode feeds a decoder one byte at a
 * time, lets it time out and collects the keys, so a sequence has to be put together across calls.
 * The cases cover several terminals' sequences, the dialect's settings, and input that is unknown
 * or breaks off.
 */
#include "sys/terminal/key_decoder.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using keys = std::vector<raw_key>;

keys take_all(key_decoder& decoder) {
    keys taken;
    while (decoder.has_key())
        taken.push_back(decoder.take_key());
    return taken;
}

// Byte by byte, as a slow line would deliver it, and then silence.
keys decode(std::string_view input, key_dialect dialect = {}) {
    key_decoder decoder(dialect);
    for (const char byte : input)
        decoder.feed({&byte, 1});
    // ESC may be the key itself or the start of a sequence, and silence decides which.
    decoder.time_out();
    return take_all(decoder);
}

TEST(key_decoder, knows_the_sequences_of_several_terminals) {
    // In "\033[1;6D" the 6 is one plus the bits for shift (1) and control (4). Its key is 0x173,
    // which control with the same arrow gives in "\033Od", with the top bit set.
    const std::pair<std::string_view, raw_key> cases[] = {
        {"\033[A", 0x148},
        {"\033OA", 0x148},
        {"\033[1;5C", 0x174},
        {"\033[1;6D", 0x80000173},
        {"\033[1;6A", 0x18d},
        {"\033[2;2~", 0x80000152},
        {"\033[1~", 0x147},
        {"\033OF", 0x14f},
        {"\033OP", 0x13b},
        {"\033[1;3R", 0x16a},
        {"\033O2Q", 0x155},
        {"\033[[E", 0x13f},
        {"\033[24;5~", 0x18a},
        {"\033[3^", 0x193},
        {"\033[7$", 0x80000147},
        {"\033Od", 0x173},
        {"\033\033[15~", 0x16c},
        {"\033[Z", 0x10f},
        {"\033f", 0x121},
        {"\0330", 0x181},
        {"\033O", 0x118},
        {"\033P", 0x119},
        {"\033\177", 0x10e},
        {"\033\033", 0x101},
        {"\033", 0x1b},
        {"\177", 0x08},
        {"\033[27;5;13~", 0x0a},
        {"\033[115;5u", 0x13},
        {"ä", 0x84},
    };
    for (const auto& [input, key] : cases)
        EXPECT_EQ(decode(input), keys{key}) << testing::PrintToString(input);
}

TEST(key_decoder, follows_the_terminals_dialect) {
    // The same bytes mean different keys: shift with F1 on the Linux console, shift with F3
    // elsewhere.
    EXPECT_EQ(decode("\033[25~", {.linux_console = true}), keys{raw::shift_function(1)});
    EXPECT_EQ(decode("\033[25~"), keys{raw::shift_function(3)});
    EXPECT_EQ(decode("\xe4", {.utf8 = false}), keys{0xe4});
}

TEST(key_decoder, drops_what_it_does_not_know_and_nothing_else) {
    // The letters around the input show that nothing of it leaks out as keys and that it swallows
    // nothing after it. "\033[24;80R" looks like the function key "\033[1;3R" but reports a cursor
    // position, and "\xc0\x9b" is an overlong ESC.
    for (const std::string unknown : {"\033[99~", "\033[?1;2c", "\033[<0;3;4M", "\033[M !!", "\033[1;3A", "\033OX",
                                      "\033[99999999999999~", "\033[24;80R", "\033-", "\033ä", "\033\033[A",
                                      "\033]11;rgb:0/0/0\a", "\033P1$r0m\033\\", "€", "☺", "\xc3", "\xc0\x9b"})
        EXPECT_EQ(decode("a" + unknown + "b"), (keys{'a', 'b'})) << testing::PrintToString(unknown);
}

TEST(key_decoder, a_sequence_that_breaks_off_is_not_esc) {
    EXPECT_EQ(decode("\033[1;"), keys{});
    EXPECT_EQ(decode("\033["), keys{});
    // A new ESC drops the unfinished sequence and starts afresh, so the arrow after it isn't lost.
    EXPECT_EQ(decode("\033[1;\033[B"), keys{raw::down.plain});
}

} // namespace
} // namespace zq
