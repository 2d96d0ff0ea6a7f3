#include "ui/keyboard.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(keyboard, translates_raw_keys_to_their_codes) {
    const std::pair<raw_key, key_code> cases[] = {
        {0x08, 1},         {0x09, 9},         {0x0d, 10},
        {0x0a, 301},       {0x01, 292},       {0x10f, 2},
        {'A', 'A'},        {0xff, 0xff},      {0x1a6, 259},
        {0x14b, 260},      {0x193, 279},      {0x80000174, 281},
        {0x80000152, 290}, {0x12c, 343},      {0x181, 353},
        {0x144, 363},      {0x185, 364},      {0x158, 370},
        {0x18c, 401},      {0x182, key_none}, {0x80000041, key_none},
    };
    for (const auto& [raw, key] : cases)
        EXPECT_EQ(raw_key_to_key(raw), key) << std::hex << raw;
}

TEST(keyboard, a_key_takes_three_raw_keys_at_most) {
    for (const raw_key raw : {'x', 'y', 'z'})
        set_key_mapping(key_left, raw);
    EXPECT_EQ(raw_key_to_key('y'), key_left);
    EXPECT_EQ(raw_key_to_key('z'), 'z');

    set_key_mapping(key_left, std::nullopt);
    EXPECT_EQ(raw_key_to_key(raw::left.plain), key_none);
    init_keyb();
    EXPECT_EQ(raw_key_to_key(raw::left.plain), key_left);
}

} // namespace
} // namespace zq
