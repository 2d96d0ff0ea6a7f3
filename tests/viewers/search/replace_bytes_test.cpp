#include "viewers/search/replace_bytes.h"

#include "core/exception.h"
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/ui/running_ui.h"
#include "viewers/layers/modifier.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

class replacing_bytes : public testing::Test, protected test::running_ui {
protected:
    // Replaces in the file and in the model, and expects them to stay alike.
    bool replace(const std::vector<file_offset>& offsets, file_offset old_size, std::string_view bytes) {
        const bool undisturbed = replace_bytes(*file, offsets, old_size, bytes_of(bytes));
        for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
            model.replace(*offset, old_size, bytes);
        EXPECT_TRUE(text_of(file->bytes_at(0, max_file_size)) == model) << old_size << " bytes at " << offsets.front();
        return undisturbed;
    }

    byte_vector content = test::random_bytes(200 * 1024);
    std::string model{text_of(content)};
    owned<zq_streamfile> file = make<zq_streamfile_modifier>(make<zq_mem_file>(content));
};

TEST_F(replacing_bytes, keeps_the_rest_of_the_file_whatever_the_sizes_and_the_place) {
    for (const std::string_view bytes : {"", "ab", "abcde", "abcdefghi"}) {
        constexpr file_offset old_size = 5;
        EXPECT_TRUE(replace({0}, old_size, bytes));
        for (const file_offset tail : {0, 1, 0xffff, 0x10000, 0x10001, 0x20000})
            EXPECT_TRUE(replace({model.size() - tail - old_size}, old_size, bytes));
        EXPECT_TRUE(replace({0, old_size, 20, 0x20001, model.size() - old_size}, old_size, bytes));
    }
}

TEST_F(replacing_bytes, esc_finishes_the_move_under_way) {
    term.press(key_esc);
    EXPECT_FALSE(replace({10, 0x18000}, 2, "abcde"));
    term.press(key_esc);
    EXPECT_FALSE(replace({20, 0x18000}, 5, "ab"));
}

TEST_F(replacing_bytes, a_file_that_cannot_grow_is_left_as_it_was) {
    const auto fixed = make<zq_memmap_file>(content);
    EXPECT_THAT([&] { std::ignore = replace_bytes(*fixed, std::vector<file_offset>{0x10}, 1, bytes_of("ab")); },
                testing::ThrowsMessage<zq_exception>(testing::StrEq("cant replace, write error (ofs=00000010)")));
    EXPECT_TRUE(text_of(content) == model);
}

} // namespace
} // namespace zq
