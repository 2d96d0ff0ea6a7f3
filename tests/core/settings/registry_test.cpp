/*
 * Drives the settings tree through the global registry: listing, changing, following links, and
 * reading typed values and palettes on top of it. The fixture brings up a core for each test, and
 * the expectations rest on the built-in defaults it provides.
 */
#include "core/settings/config.h"
#include "core/settings/palette.h"
#include "core/settings/registry.h"
#include "support/running_core.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zq {
namespace {

using testing::ElementsAre;

// Answers the error of add_node, 0 on success. A target with a leading slash starts at the root; a
// bare name is looked up beside the link.
int link(std::string_view path, std::string_view target) {
    return registry->add_node(path, node_type::symlink, make<zq_registry_data_string>(target));
}

struct settings : testing::Test {
    test::running_core core;
};

TEST_F(settings, a_directory_lists_in_byte_order) {
    std::vector<std::string_view> names;
    // Without a name the walk starts at the first entry; after that, the name last seen leads to
    // the next one. Slashes around the path make no difference. Capitals come first because their
    // bytes are smaller.
    for (auto at = registry->next_in_dir("/config/editor/"); at; at = registry->next_in_dir("config/editor", at.name))
        names.push_back(at.name);
    EXPECT_THAT(names, ElementsAre("EOF", "EOL", "auto indent", "tab size"));
}

TEST_F(settings, changes_to_the_tree_answer_their_errors) {
    EXPECT_EQ(registry->create_node("config/misc/new key", node_type::dword), 0);
    EXPECT_EQ(registry->create_node("config/misc/new key", node_type::dword), EEXIST);
    EXPECT_EQ(registry->create_node("config/nowhere/x", node_type::dword), EINVAL);
    EXPECT_EQ(registry->create_node("config/ x", node_type::dword), EINVAL);
    EXPECT_EQ(registry->create_node("config/x", node_type::subdir), ENOSYS);
    EXPECT_EQ(registry->replace_node_data("config/misc/new key", node_type::dword, make<palette_entry>()), EPERM);
    // This key is a link to "blue". Deleting it removes the link alone, as the last check of the
    // test confirms.
    EXPECT_EQ(registry->delete_node("palette/generic/window"), 0);
    EXPECT_EQ(registry->delete_node("palette/generic/window"), ENOENT);
    EXPECT_NE(registry->lookup_key("palette/generic/blue"), nullptr);
}

TEST_F(settings, links_are_followed_but_not_forever) {
    ASSERT_EQ(link("config/tabs", "/config/editor/tab size"), 0);
    ASSERT_EQ(link("config/self", "self"), 0);
    // Each step makes this path longer by one "twice", so it never repeats itself. Only a limit on
    // the steps or the length can end it.
    ASSERT_EQ(link("config/twice", "/config/twice/twice"), 0);
    EXPECT_EQ(config_dword("tabs"), 5);
    EXPECT_EQ(registry->lookup_key("config/self"), nullptr);
    EXPECT_EQ(registry->lookup_key("config/twice"), nullptr);
    EXPECT_NE(registry->find_node("config/self", last_link::keep), nullptr);
}

TEST_F(settings, a_missing_or_mistyped_setting_is_logged) {
    EXPECT_EQ(config_string("misc/statusline"), "%a %L %t %d");
    EXPECT_EQ(config_dword("misc/nothing"), 0);
    // A wrong type gives no value, while the missing number above reads as 0. The successful read
    // before them must log nothing, as the log is compared whole.
    EXPECT_EQ(config_string("editor/tab size"), std::nullopt);
    EXPECT_THAT(core.log, ElementsAre("registry key '/config/misc/nothing' not found",
                                      "registry key '/config/editor/tab size' not of type string, but: dword"));
}

TEST_F(settings, palettes_load_by_role_with_a_loud_colour_for_gaps) {
    // "window" is a link, so these are the colours of "blue".
    EXPECT_EQ(palette_color(load_palette(palette_class::generic, "window"), generic_role::body), 0x0301U);
    EXPECT_EQ(palette_color(load_palette(palette_class::generic, "black"), generic_role::text_selected), 0x0704U);
    EXPECT_THAT(load_palette(palette_class::analyser, "default"),
                ElementsAre(0x8208, 0x8608, 0x0708, 0x8408, 0x0308, 0x8308));
    // A scheme that does not exist still yields a palette, with every role in the substitute
    // colour.
    EXPECT_THAT(load_palette(palette_class::tags, "none"), testing::Each(missing_color));
}

TEST_F(settings, a_palette_entry_shows_a_readable_sample) {
    // The low byte is the background, the high byte the foreground, and 08 means transparent. A
    // transparent foreground is shown as 07, or as 00 if the background is 07 already; a
    // transparent background is shown as 00 under 07.
    const std::tuple<color_pair, std::string_view, color_pair> cases[] = {
        {0x8701, "normal", 0x8701},  {0x0008, "bgtrans", 0x0700},     {0x0807, "fgtrans", 0x0007},
        {0x0801, "fgtrans", 0x0701}, {0x0808, "transparent", 0x0700},
    };
    for (const auto& [value, text, shown] : cases) {
        EXPECT_EQ(make<palette_entry>(value)->value_text(), text);
        EXPECT_EQ(make<palette_entry>(value)->value_color(), shown);
    }
}

} // namespace
} // namespace zq
