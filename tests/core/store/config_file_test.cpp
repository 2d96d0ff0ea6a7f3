/*
 * Saves the registry to a file and loads it back in each format, then feeds the loader cut,
 * damaged and foreign files, and the saver failing disks and shifting links. Loading goes through
 * load_registry, which replaces the global registry, so later steps of a test see what was loaded
 * last. The format of a save comes from a setting inside the registry being saved.
 */
#include "core/settings/palette.h"
#include "core/settings/registry.h"
#include "core/store/config_file.h"
#include "core/streams/memory_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/running_core.h"
#include "sys/refusal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

namespace zq {
namespace {

// Together with the format this makes the ten-character header: "ZQCP", the version as "0005", the
// format as "02".
constexpr config_kind kind{"ZQCP", 5};

// The global registry is replaced only if an object of the right class came out; otherwise the old
// one stays and the stream's error is the answer.
int load_registry(zq_object_stream& in) {
    if (auto loaded = in.get_object_as<zq_registry>())
        registry = std::move(loaded);
    return in.get_error();
}

config_result load_from(std::string_view content) {
    return load_config(*make<zq_memmap_file>(bytes_of(content)), kind, load_registry);
}

struct config_file : testing::Test {
    config_result save_in_format(int format) {
        // The saver takes the format from this setting, which is itself part of what is saved. The
        // key must exist, as the pointer is used unchecked.
        registry->lookup_key("config/misc/config format")->data_as<zq_registry_data_dword>()->value = format;
        return save_file_config(dir.path("cfg"), kind, [](zq_object_stream& out) { out.put_object(registry.get()); });
    }

    test::running_core core;
    test::scratch_dir dir;
};

struct config_file_format : config_file, testing::WithParamInterface<int> {};
// The values of config_format: 0 is binary, 1 text and 2 compressed.
INSTANTIATE_TEST_SUITE_P(all, config_file_format, testing::Values(0, 1, 2));

TEST_P(config_file_format, the_built_in_registry_has_its_known_size_and_survives_a_round_trip) {
    ASSERT_TRUE(save_in_format(GetParam()).ok());
    // Taken after the save, because saving sets the format in the registry. The size does not
    // depend on the format, since a dword fills four bytes whatever its value.
    const byte_vector image = test::registry_image();
    EXPECT_EQ(image.size(), 7580U);
    EXPECT_EQ(dir.read("cfg").substr(0, 10), "ZQCP00050" + std::to_string(GetParam()));

    // An empty registry goes in first, so the match below can only come from the file.
    registry = make<zq_registry>();
    ASSERT_TRUE(load_file_config(dir.path("cfg"), kind, load_registry).ok());
    EXPECT_EQ(test::registry_image(), image);
}

TEST_P(config_file_format, every_truncation_is_refused) {
    // The work grows with the square of the size, so most of the look-alike colour schemes are left out.
    for (const char* path : {"black", "blue", "cyan", "gray", "gray2"})
        ASSERT_EQ(registry->delete_node(std::string("palette/generic/") + path), 0);
    ASSERT_EQ(registry->delete_node("palette/syntax"), 0);
    ASSERT_TRUE(save_in_format(GetParam()).ok());
    const std::string saved = dir.read("cfg");
    // A text file that lacks just its last line break is still complete, so that one cut is left
    // out.
    const std::size_t final_line_break = static_cast<config_format>(GetParam()) == config_format::text ? 1 : 0;
    for (std::size_t size = 0; size < saved.size() - final_line_break; ++size)
        ASSERT_FALSE(load_from(std::string_view(saved).substr(0, size)).ok()) << size;
}

TEST_P(config_file_format, flipped_bytes_give_a_status_or_a_usable_registry) {
    ASSERT_TRUE(save_in_format(GetParam()).ok());
    const std::string saved = dir.read("cfg");
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 1000; ++round) {
        std::string damaged = saved;
        // Flips a single bit in a single byte.
        damaged[random() % damaged.size()] ^= static_cast<char>(1 << random() % bits_per_byte);
        if (load_from(damaged).ok()) {
            // A palette has an entry for each role even if the damage lost some keys, as gaps are
            // filled with a substitute colour.
            EXPECT_EQ(load_palette(palette_class::generic, "window").size(), 27U);
            EXPECT_FALSE(test::registry_image().empty());
        }
    }
}

TEST_F(config_file, each_kind_of_wrong_file_has_its_status) {
    EXPECT_EQ(load_file_config(dir.path("none"), kind, load_registry).status, config_status::not_found);
    EXPECT_EQ(load_file_config(dir.path(), kind, load_registry).status, config_status::cannot_open);
    // Nine characters, one short of a full header.
    EXPECT_EQ(load_from("ZQCP00050").status, config_status::wrong_magic);
    EXPECT_EQ(load_from("ZQCF000500").status, config_status::wrong_magic);
    EXPECT_EQ(load_from("ZQCP000402").version, 4U);
    EXPECT_EQ(load_from("ZQCP000503").status, config_status::unknown_format);
    EXPECT_EQ(load_from("ZQCP000501\n#\ndata={\n oops").line, 4U);
}

TEST_F(config_file, an_unknown_format_setting_saves_in_the_default_format) {
    ASSERT_TRUE(save_in_format(-1).ok());
    EXPECT_EQ(dir.read("cfg").substr(0, 10), "ZQCP000502");
}

TEST_F(config_file, a_failure_in_the_only_compressed_block_is_a_failed_save) {
    dir.write("cfg", "old");
    // The image of 7580 bytes is smaller than one compressed block of 10,240, so nothing reaches
    // the disk until the stream is finished. The error must still be noticed at that late point.
    const test::disk_fault fault(0);
    EXPECT_EQ(save_in_format(2).status, config_status::cannot_create);
    EXPECT_EQ(dir.read("cfg"), "old");
}

// The link "cfg" is swapped between the real file and another as fast as it goes, while the settings are saved again
// and again: replaced, or written in place where the real file has a second name. Each save finds one of the two and
// writes that one, or refuses it; the other is never written.
TEST_F(config_file, a_link_swapped_while_saving_never_has_another_file_written) {
    namespace fs = std::filesystem;
    constexpr int saves_each = 1000;
    fs::create_directory(dir.path("dotfiles"));
    // Gives the link an existing file to point at; its content does not matter yet.
    ASSERT_TRUE(save_file_config(dir.path("dotfiles/cfg"), kind, [](zq_object_stream&) {}).ok());
    dir.write("victim", "precious");
    fs::create_symlink("dotfiles/cfg", dir.path("cfg"));

    std::atomic<bool> done = false;
    std::thread swapper([&] {
        for (bool to_victim = true; !done; to_victim = !to_victim) {
            // The new link is made under a spare name and renamed over the old one. A rename
            // replaces in one step, so "cfg" exists at every moment.
            fs::create_symlink(to_victim ? "victim" : "dotfiles/cfg", dir.path("swap"));
            fs::rename(dir.path("swap"), dir.path("cfg"));
        }
    });
    for (const bool in_place : {false, true}) {
        // With a second name on the file, replacing it would separate the two, so from here on a
        // save has to write in place.
        if (in_place)
            fs::create_hard_link(dir.path("dotfiles/cfg"), dir.path("dotfiles/second name"));
        int written = 0;
        int refused = 0;
        // Stops at the first damage to the other file, which the check after the loop then reports
        // once.
        for (int save = 0; save < saves_each && dir.read("victim") == "precious"; ++save) {
            const config_result result = save_in_format(to_underlying(config_format::compressed));
            ++(result.ok() ? written : refused);
            EXPECT_TRUE(result.ok() || result.error == refused_link_to_another_kind) << error_text(result.error);
        }
        EXPECT_EQ(dir.read("victim"), "precious") << in_place;
        // Both outcomes must have occurred, or the swapping never met a save and the round proved
        // nothing.
        EXPECT_GT(written, 0) << in_place;
        EXPECT_GT(refused, 0) << in_place;
    }
    // Has to precede the join, which would otherwise wait forever. No ASSERT may stand between the
    // thread's start and this point: returning early would destroy a running thread and terminate
    // the program.
    done = true;
    swapper.join();

    EXPECT_TRUE(fs::is_symlink(dir.path("cfg")));
    // The spare name is gone because the swapper finishes its rename before it looks at the flag
    // again; the saves left no temporary files either.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"cfg", "dotfiles", "victim"}));
    EXPECT_EQ(dir.names("dotfiles"), (std::vector<std::string>{"cfg", "second name"}));
    EXPECT_TRUE(fs::equivalent(dir.path("dotfiles/cfg"), dir.path("dotfiles/second name")));
    registry = make<zq_registry>();
    EXPECT_TRUE(load_file_config(dir.path("dotfiles/cfg"), kind, load_registry).ok());
}

} // namespace
} // namespace zq
