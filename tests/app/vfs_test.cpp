/*
 * Checks the disk and the settings registry through the same Vfs calls, and the list box that
 * shows either of them. The fixture's read() and write() open, transfer and close in one go, so a
 * test line stands for a complete access. Several tests keep a list open while they change nodes,
 * to see that the change reaches the screen.
 */
#include "app/browser/vfs_list_box.h"
#include "app/vfs/local_fs.h"
#include "app/vfs/registry_fs.h"
#include "core/settings/config.h"
#include "core/settings/registry.h"

#include "support/files.h"
#include "support/ui/running_ui.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using namespace std::literals;

class both_file_systems : public testing::Test {
protected:
    static std::string read(Vfs& fs, const std::string& name) {
        owned<zq_streamfile> file;
        // The error text is returned in place of the content, so a failed comparison shows the
        // reason.
        if (const int error = fs.open_file(file, name, access_mode::read, open_mode::existing))
            return error_text(error);
        std::string content(text_of(file->bytes_at(0, file->get_size())));
        EXPECT_EQ(Vfs::close_file(std::move(file)), 0);
        return content;
    }

    static int write(Vfs& fs, const std::string& name, std::string_view content, open_mode how = open_mode::existing) {
        owned<zq_streamfile> file;
        if (const int error = fs.open_file(file, name, access_mode::write, how))
            return error;
        EXPECT_EQ(file->write_all(bytes_of(content)), 0);
        // Closing is part of the result. A registry node is refused for its content only here,
        // because opening has not seen the content and write_all() is expected to succeed.
        return Vfs::close_file(std::move(file));
    }

    VfsListbox& show_list(std::string_view url) {
        auto& list = ui.show<VfsListbox>(bounds{0, 0, 80, 10});
        EXPECT_EQ(list.change_dir(url), 0);
        return list;
    }

    bool shows(std::string_view text) {
        ui.draw();
        return ui.term.shows(text);
    }

    test::running_ui ui;
    test::scratch_dir dir;
    LocalFs disk;
    RegistryFs settings;
};

TEST_F(both_file_systems, files_on_the_disk_are_written_renamed_and_deleted) {
    EXPECT_EQ(write(disk, dir.path("a"), "text"), ENOENT);
    EXPECT_EQ(write(disk, dir.path("a"), "text", open_mode::create), 0);
    EXPECT_EQ(disk.rename_file(dir.path("a"), dir.path("b")), 0);
    EXPECT_EQ(read(disk, dir.path("b")), "text");
    // The dot in front turns the absolute path into a relative one that does not exist, so the
    // file must survive for the next line.
    EXPECT_EQ(disk.delete_file("." + dir.path("b")), ENOENT);
    EXPECT_EQ(disk.delete_file(dir.path("b")), 0);
    EXPECT_THAT(dir.names(), testing::IsEmpty());
}

TEST_F(both_file_systems, a_node_is_read_and_written_as_its_stored_form) {
    const std::string name = "/config/editor/EOF";
    // The s suffix keeps the zero bytes, at which a plain C string would end.
    const auto header = "ZQRG\0\0\0\4REG\5"s;
    show_list("reg:/config/editor");
    EXPECT_EQ(read(settings, name), header + "<EOF>\0"s);
    EXPECT_EQ(write(settings, name, header + "the end\0"s), 0);
    EXPECT_TRUE(shows("the end"));

    EXPECT_EQ(write(settings, name, "plain text"), EPERM);
    // Well formed, but its type byte is 3 where this node has 5; a write may not change the type.
    EXPECT_EQ(write(settings, name, "ZQRG\0\0\0\4REG\3\0\0\0\1"s), EPERM);
    // The closing zero is missing, so the string is incomplete.
    EXPECT_EQ(write(settings, name, header + "cut short"), EINVAL);
    EXPECT_EQ(write(settings, name, "ab"), EINVAL);
    // None of the refused writes changed the value.
    EXPECT_EQ(config_string("editor/EOF"), "the end");

    owned<zq_streamfile> file;
    EXPECT_EQ(settings.open_file(file, name, access_mode::read_write, open_mode::existing), EINVAL);
    EXPECT_EQ(settings.open_file(file, "/config", access_mode::read, open_mode::existing), ENOENT);
    ASSERT_EQ(settings.open_file(file, name, access_mode::read, open_mode::existing), 0);
    EXPECT_FALSE(file->set_access_mode(access_mode::write));
}

TEST_F(both_file_systems, nodes_are_created_and_deleted) {
    ASSERT_EQ(settings.make_dir("/new"), 0);
    show_list("reg:/new");
    EXPECT_EQ(settings.create_file("/new/count", to_underlying(node_type::dword)), 0);
    EXPECT_TRUE(shows("count"));
    // Content without the header goes into a new node as raw bytes, and reading it gives the bytes
    // back without a header.
    EXPECT_EQ(write(settings, "/new/blob", "first", open_mode::create), 0);
    EXPECT_EQ(write(settings, "/new/blob", "second"), 0);
    EXPECT_EQ(read(settings, "/new/blob"), "second");
    EXPECT_TRUE(shows("│ raw │ 6 "));
    EXPECT_EQ(settings.delete_file("/new/count"), 0);
    EXPECT_FALSE(shows("count"));
    EXPECT_THAT(settings.enum_filetype(), testing::Contains(vfs_file_type{5, "raw"}));
    EXPECT_THAT(settings.enum_filetype(), testing::Not(testing::Contains(vfs_file_type{1, "subdir"})));
}

TEST_F(both_file_systems, a_bad_url_leaves_the_list_where_it_was) {
    VfsListbox& list = show_list("reg:/config");
    const std::pair<std::string, int> cases[] = {
        {"ftp:/", EINVAL},     {"reg:config", EINVAL},     {"reg:/..", EINVAL},
        {"reg:/gone", EINVAL}, {dir.path("gone"), ENOENT}, {"local:" + dir.write("a:b", ""), ENOTDIR},
    };
    // Every case must fail before the list gives up its directory, since the checks below expect
    // the old one with its entries.
    for (const auto& [url, error] : cases)
        EXPECT_EQ(list.change_dir(url), error) << url;
    EXPECT_EQ(list.current_dir(), "/config/");
    EXPECT_EQ(list.current_entry()->name, "..");
    EXPECT_EQ(list.change_url("/"), 0);
    EXPECT_FALSE(shows(".."));
}

TEST_F(both_file_systems, a_directory_that_cannot_be_read_still_has_a_way_back) {
    // The superuser may read everything, so the directory is taken away instead.
    auto doomed = std::make_optional<test::scratch_dir>();
    doomed->write("file", "");
    const VfsListbox& list = show_list(doomed->path());
    doomed.reset();
    // The directory is already gone, so this makes the list read it again and fail.
    broadcast_msg(ui.root(), msg_config_changed);
    EXPECT_EQ(list.entry_count(), 1);
    // The one remaining entry must lead out to a directory that can be read.
    ui.press(key_enter);
    EXPECT_GT(list.entry_count(), 1);
}

} // namespace
} // namespace zq
