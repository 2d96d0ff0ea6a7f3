/*
 * Starts and quits the program around a zq.cfg that is absent, foreign, damaged, a directory or
 * behind a link, and checks what is loaded, asked, saved and reported. The program runs inside the
 * test process, so a test can change the global registry between start and quit; quitting saves it
 * and the next start loads it. The folder of a scenario is also the current directory, which lets
 * the relative paths in the std::filesystem calls reach the same zq.cfg.
 */
#include "core/settings/registry.h"
#include "ui/history.h"

#include "support/app/scenario.h"

#include <filesystem>

namespace zq {
namespace {

// Writes straight into the registry of the running program, so it belongs between start and quit.
// The path must exist, and Data must be the data type of the node found there.
template <class Data, class Value> void change_setting(std::string_view path, Value value) {
    registry->lookup_value(path)->data_as<Data>()->value = value;
}

TEST(configuration, is_written_on_quit_and_loaded_by_the_next_start) {
    test::scenario zq;
    zq.start({"missing"});
    EXPECT_TRUE(zq.logged("couldn't load configuration file..."));
    change_setting<zq_registry_data_string>("config/misc/statusline", "my status");
    EXPECT_EQ(zq.quit().exit_code, 0);
    EXPECT_TRUE(zq.dir.read("zq.cfg").starts_with("ZQCP0005"));

    zq.start();
    EXPECT_FALSE(zq.logged("configuration"));
    EXPECT_TRUE(zq.screen().row(0).ends_with(" my status"));
    // The name given to the first start is back as history entry 0 in the second run, with its
    // full path.
    EXPECT_EQ(history_entry(history_id::file_name, 0).text(), zq.dir.path("missing"));
}

TEST(configuration, of_another_kind_is_overwritten_only_with_consent) {
    // A header has ten characters: ZQCP, four digits of version and two more. The second case has
    // the current version 0005 but ends in 09, and that counts as wrong magic.
    const struct {
        const char *content, *log_line, *question;
    } cases[] = {
        {"XXXX000500", "has invalid magic...", "has wrong magic... overwrite it ?"},
        {"ZQCP000509", "has invalid magic...", "has wrong magic... overwrite it ?"},
        {"ZQCP000400", "has wrong version...", "has older version... overwrite it ?"},
        {"ZQCP000600", "has wrong version...", "has NEWER version... overwrite it ?"},
    };
    for (const auto& [content, log_line, question] : cases) {
        test::scenario zq;
        zq.dir.write("zq.cfg", content);
        // The order matters: n leaves the content in place for the second round, and y then
        // replaces it.
        for (const char answer : {'n', 'y'}) {
            EXPECT_TRUE(zq.start().logged(std::string("current configuration file (zq.cfg) ") + log_line));
            EXPECT_TRUE(zq.press(key_f10).box_says(question));
            EXPECT_EQ(zq.press(answer).result().exit_code, 0);
            EXPECT_EQ(zq.dir.read("zq.cfg") == content, answer == 'n');
        }
    }
}

TEST(configuration, that_cannot_be_read_or_written_is_reported) {
    test::scenario zq;
    // A directory of that name can be neither read nor written as a file.
    std::filesystem::create_directory("zq.cfg");
    EXPECT_TRUE(zq.start().box_says("couldn't read configuration file..."));
    zq.press(key_enter).quit();
    EXPECT_EQ(zq.result().exit_code, 1);
    EXPECT_EQ(zq.result().output, "save_systemconfig(): error\n");
}

TEST(configuration, behind_a_link_is_written_to_the_links_file_and_the_link_stays) {
    namespace fs = std::filesystem;
    test::scenario zq;
    zq.start().quit();
    fs::create_directory("dotfiles");
    // With the real file elsewhere, a save that replaced zq.cfg instead of following it would show
    // as a lost link.
    fs::rename("zq.cfg", "dotfiles/zq.cfg");
    fs::create_symlink("dotfiles/zq.cfg", "zq.cfg");

    zq.start();
    change_setting<zq_registry_data_string>("config/misc/statusline", "my status");
    EXPECT_EQ(zq.quit().exit_code, 0);
    EXPECT_EQ(fs::read_symlink("zq.cfg"), "dotfiles/zq.cfg");
    EXPECT_TRUE(zq.start().screen().row(0).ends_with(" my status"));
    zq.quit();

    // A link to nowhere raises no box at the start and fails on saving; a link to itself fails
    // both times.
    const struct {
        const char *target, *reason;
        bool unreadable;
    } cases[] = {
        {"nowhere", "Link has been severed", false},
        {"zq.cfg", "Too many levels of symbolic links", true},
    };
    for (const auto& [target, reason, unreadable] : cases) {
        fs::remove("zq.cfg");
        fs::create_symlink(target, "zq.cfg");
        EXPECT_EQ(zq.start().box_says("couldn't read configuration file..."), unreadable);
        if (unreadable)
            zq.press(key_enter);
        zq.quit();
        EXPECT_EQ(zq.result().exit_code, 1);
        EXPECT_EQ(zq.result().output, "save_systemconfig(): error\n");
        EXPECT_EQ(zq.result().errors, zq.dir.path("zq.cfg") + ": " + reason + "\n");
        EXPECT_EQ(fs::read_symlink("zq.cfg"), target);
    }
}

// One that came with an archive may also lead to an empty file that matters to the user, and may come at any time.
TEST(configuration, behind_a_link_to_an_empty_file_is_written_only_with_consent) {
    namespace fs = std::filesystem;
    for (const char answer : {'n', 'y'}) {
        test::scenario zq;
        zq.dir.write("target", "");
        zq.start();
        // Made after the start, so the program first meets the link when it saves.
        fs::create_symlink("target", "zq.cfg");
        EXPECT_TRUE(zq.press(key_f10).box_says("has wrong magic... overwrite it ?"));
        EXPECT_EQ(zq.press(answer).result().exit_code, 0);
        EXPECT_EQ(zq.dir.read("target").empty(), answer == 'n');
        EXPECT_EQ(fs::read_symlink("zq.cfg"), "target");
    }
}

// A dotfile manager leaves an empty file at the end of the link before the first save.
TEST(configuration, behind_a_link_is_asked_about_only_where_it_will_be_written) {
    namespace fs = std::filesystem;
    const struct {
        const char *content, *reason;
    } cases[] = {
        {"", nullptr},
        {"precious", "it is a link to another kind of file, and is left as it is"},
    };
    for (const auto& [content, reason] : cases) {
        test::scenario zq;
        zq.dir.write("target", content);
        fs::create_symlink("target", "zq.cfg");
        EXPECT_TRUE(zq.start().logged("current configuration file (zq.cfg) has invalid magic..."));
        // With a reason, quitting must fail and leave the target as it was; without one, the empty
        // target may be written after a yes.
        if (reason) {
            zq.quit();
            EXPECT_EQ(zq.result().exit_code, 1);
            EXPECT_EQ(zq.result().errors, zq.dir.path("zq.cfg") + ": " + reason + "\n");
            EXPECT_EQ(zq.dir.read("target"), content);
        } else {
            EXPECT_TRUE(zq.press(key_f10).box_says("has wrong magic... overwrite it ?"));
            EXPECT_EQ(zq.press('y').result().exit_code, 0);
            EXPECT_TRUE(zq.dir.read("target").starts_with("ZQCP0005"));
        }
        EXPECT_EQ(fs::read_symlink("zq.cfg"), "target");
    }
}

TEST(configuration, with_damaged_content_ends_the_program_and_is_left_alone) {
    test::scenario zq;
    const std::string fatal = "\n\n\nfatal error loading configuration file (" + zq.dir.path("zq.cfg") + ")";
    zq.dir.write("zq.cfg", "ZQCP000500REG");
    EXPECT_EQ(zq.start().result().exit_code, 1);
    EXPECT_EQ(zq.result().output, fatal + ".\nplease try to delete it.\n");
    EXPECT_EQ(zq.dir.read("zq.cfg"), "ZQCP000500REG");

    zq.dir.write("zq.cfg", "ZQCP000501\n#\n#\n#\n???");
    EXPECT_EQ(zq.start().result().output, fatal + ":\nerror near line 5\nplease try to delete it.\n");
}

TEST(configuration, without_settings_and_palettes_still_gives_a_working_program) {
    test::scenario zq;
    zq.dir.write("data", "some text\n");
    zq.start();
    ASSERT_EQ(registry->delete_node("palette"), 0);
    ASSERT_EQ(registry->delete_node("config"), 0);
    // Leaves a registry in which palette is a single dword and config is gone, for the quit below
    // to save.
    ASSERT_EQ(registry->create_node("palette", node_type::dword), 0);
    zq.quit();

    zq.start({"-t", "data", "data"});
    EXPECT_TRUE(zq.shows("73 6f 6d 65"));
    EXPECT_TRUE(zq.press(key_alt_2).shows("some text"));
    EXPECT_TRUE(zq.menu('h', 'a').shows("the zq developers"));
    EXPECT_EQ(zq.press(key_enter).quit().exit_code, 0);
}

TEST(configuration, no_damage_to_it_crashes_the_program) {
    test::scenario zq;
    zq.start({"missing"});
    change_setting<zq_registry_data_dword>("config/misc/config format", 0);
    zq.quit();
    const std::string sound = zq.dir.read("zq.cfg");

    constexpr std::size_t header_size = 10;
    // 89 leaves a remainder of 1 when divided by 8, so the flipped bit moves up by one per step:
    // bit 2 at offset 10, bit 3 at offset 99. Starting behind the header keeps the file
    // recognisable, so that the damage reaches the loading of the content.
    for (std::size_t at = header_size; at < sound.size(); at += 89) {
        std::string damaged = sound;
        damaged[at] ^= static_cast<char>(1 << at % 8);
        zq.dir.write("zq.cfg", damaged);
        // Damage may end the program at the start. That is accepted, as long as nothing lands in
        // the error output.
        if (zq.start().running())
            zq.press({key_alt_0, key_esc}).quit();
        EXPECT_EQ(zq.result().errors, "") << at;
    }
}

} // namespace
} // namespace zq
