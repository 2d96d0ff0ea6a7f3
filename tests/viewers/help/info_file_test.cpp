#include "viewers/help/info_file.h"

#include "support/files.h"
#include "support/tools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr std::size_t bound = 0x1000000; // 16 MiB

// The names in the header lines of a document's nodes, read without the code under test.
std::vector<std::string> node_names(const std::string& document) {
    static const std::regex header("\x1f\n[^\n]*Node: ([^,\n]+)");
    std::vector<std::string> names;
    for (std::sregex_iterator at(document.begin(), document.end(), header), end; at != end; ++at)
        names.push_back((*at)[1]);
    return names;
}

// A manual's text from its first node on, at exactly `size` bytes.
std::string document_of_size(std::size_t size) {
    std::string document = "\x1f\nNode: Top\nfirst line\n";
    document.resize(size, ' ');
    return document;
}

// Tells whether a file has been opened since the watch began, without opening it.
class open_watch {
public:
    explicit open_watch(const std::string& path) : number_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (number_ < 0 || inotify_add_watch(number_, path.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("cannot watch " + path);
    }
    open_watch(const open_watch&) = delete;
    open_watch& operator=(const open_watch&) = delete;
    ~open_watch() { close(number_); }

    bool was_opened() const {
        char events[sizeof(inotify_event) + NAME_MAX + 1];
        return read(number_, events, sizeof events) > 0;
    }

private:
    int number_;
};

// A manual in the folder "manuals" whose only part is `part`.
std::string manual_with_part(const test::scratch_dir& dir, const std::string& part) {
    return dir.write("manuals/m.info", "\x1f\nIndirect:\n" + part + ": 1\n\x1f\nTag Table:\n(Indirect)\n");
}

TEST(info_file, a_part_is_read_only_from_the_manuals_own_folder_and_only_as_a_regular_file) {
    const test::scratch_dir dir;
    const std::string far = "\x1f\nFile: m.info,  Node: Far\n\nthe secret\n";
    const std::string secret = dir.write("secret.info", far);
    const std::string fifo = dir.path("fifo");
    const std::string pipe = dir.path("manuals/pipe");
    ASSERT_EQ(mkdir(dir.path("manuals").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.path("manuals/folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(secret.c_str(), dir.path("manuals/link").c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), dir.path("manuals/fifo_link.gz").c_str()), 0);

    constexpr const char* outside = "a part must be in the manual's own folder";
    constexpr const char* not_regular = "not a regular file";
    constexpr const char* a_link = "a part must not be a symbolic link";
    const std::pair<std::string, std::string> cases[] = {
        {"../secret.info", outside}, {secret, outside},       {"../fifo", outside},
        {"/dev/loop0", outside},     {"link", a_link},        {"fifo_link", a_link},
        {"pipe", not_regular},       {"folder", not_regular}, {"..", not_regular},
    };
    for (const auto& [part, reason] : cases) {
        const std::string main = manual_with_part(dir, part);
        const open_watch secret_opened(secret), fifo_opened(fifo), pipe_opened(pipe);
        const info_lookup found = read_info_node(main, "Far");
        EXPECT_FALSE(found.node) << part;
        const std::string shown_name = part == "fifo_link" ? "fifo_link.gz" : part;
        EXPECT_EQ(found.problem, "cannot read info file '" + shown_name + "': " + reason);
        EXPECT_FALSE(secret_opened.was_opened() || fifo_opened.was_opened() || pipe_opened.was_opened()) << part;
    }

    // The same file, in the folder, is read.
    dir.write("manuals/secret.info", far);
    EXPECT_EQ(read_info_node(manual_with_part(dir, "secret"), "Far").node.value().text, "\nthe secret");
}

TEST(info_file, a_part_swapped_for_a_link_or_a_fifo_while_it_is_read_is_refused_and_never_blocks) {
    const test::scratch_dir dir;
    const std::string secret = dir.write("secret.info", "\x1f\nFile: m.info,  Node: Far\n\nthe secret\n");
    ASSERT_EQ(mkdir(dir.path("manuals").c_str(), 0700), 0);
    const std::string part = dir.write("manuals/part", "\x1f\nFile: m.info,  Node: Far\n\ninside\n");
    const std::string link = dir.path("manuals/link");
    const std::string fifo = dir.path("manuals/fifo");
    ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string main = manual_with_part(dir, "part");
    const open_watch secret_opened(secret);

    for (const std::string& other : {link, fifo}) {
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            while (!done)
                renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        });
        std::set<std::string> seen;
        constexpr int lookups = 2000;
        for (int round = 0; round < lookups; ++round) {
            const info_lookup found = read_info_node(main, "Far");
            seen.insert(found.node ? found.node->text : found.problem);
        }
        done = true;
        swapper.join();
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(part)))
            ASSERT_EQ(renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
        seen.erase("\ninside");
        for (const std::string& refusal : seen)
            EXPECT_TRUE(refusal == "cannot read info file 'part': a part must not be a symbolic link" ||
                        refusal == "cannot read info file 'part': not a regular file" || refusal.empty())
                << refusal;
    }
    EXPECT_FALSE(secret_opened.was_opened());
}

TEST(info_file, one_lookup_reads_at_most_64_mib_of_a_manual_however_many_parts_it_names) {
    const test::scratch_dir dir;
    ASSERT_EQ(mkdir(dir.path("manuals").c_str(), 0700), 0);
    dir.write("manuals/big.gz", test::gzip(document_of_size(bound)));
    dir.write("manuals/far", "\x1f\nFile: m.info,  Node: Far\n\nfound\n");
    std::string table;
    for (int part = 0; part < 256; ++part)
        table += "big: 1\n";
    const std::string main = dir.write("manuals/m.info", "\x1f\nIndirect:\n" + table);
    EXPECT_EQ(read_info_node(main, "Nowhere").problem,
              "cannot read info file 'big.gz': the manual's files come to more than 64 MiB unpacked");
    EXPECT_TRUE(read_info_node(main, "Top").node);

    // Three of them still leave room.
    dir.write("manuals/m.info", "\x1f\nIndirect:\nbig: 1\nbig: 2\nbig: 3\nfar: 4\n");
    EXPECT_EQ(read_info_node(main, "Far").node.value().text, "\nfound");
    dir.write("manuals/big", document_of_size(bound));
    dir.write("manuals/m.info", "\x1f\nIndirect:\n" + table);
    EXPECT_EQ(read_info_node(main, "Nowhere").problem,
              "cannot read info file 'big': the manual's files come to more than 64 MiB");
}

TEST(info_file, a_manual_in_utf8_shows_its_quotes_in_every_part) {
    const info_lookup sed = read_info_node("/usr/share/info/sed.info.gz", "Top");
    EXPECT_TRUE(sed.node.value().text.starts_with("\nGNU 'sed'\n")) << sed.node->text;
    const info_lookup coreutils = read_info_node("/usr/share/info/coreutils.info.gz", "Top");
    EXPECT_NE(coreutils.node.value().text.find("Copyright ? 1994-2022"), std::string::npos);
    EXPECT_NE(coreutils.node->text.find("\"GNU Free Documentation License\""), std::string::npos);

    // The first file tells it for all.
    const test::scratch_dir dir;
    dir.write("split.info-1", "\x1f\nFile: split.info,  Node: Top\n\n‘quoted’ … ★\n");
    const std::string main = dir.write("split.info", "\x1f\nIndirect:\nsplit.info-1: 1\n"
                                                     "\x1f\nLocal Variables:\ncoding: utf-8\nEnd:\n");
    EXPECT_EQ(read_info_node(main, "Top").node.value().text, "\n'quoted' ... ?");
}

TEST(info_file, every_installed_manual_opens_at_top_and_every_part_is_reached_by_its_nodes) {
    std::size_t manuals = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/info")) {
        const std::string path = entry.path();
        if (!path.ends_with(".info.gz")) // parts end in "-1.gz"; "dir" is the directory of the manuals
            continue;
        ++manuals;
        const info_lookup top = read_info_node(path, "Top");
        EXPECT_TRUE(top.node && !top.node->text.empty()) << path << ": " << top.problem;

        const std::string manual = path.substr(0, path.size() - std::string_view(".gz").size());
        for (int part = 1; std::filesystem::exists(manual + '-' + std::to_string(part) + ".gz"); ++part) {
            const std::vector<std::string> names =
                node_names(test::run_tool({"zcat", manual + '-' + std::to_string(part) + ".gz"}));
            ASSERT_FALSE(names.empty()) << part;
            for (const std::string& name : {names.front(), names.back()})
                EXPECT_TRUE(read_info_node(path, name).node) << path << ": " << name;
        }
    }
    EXPECT_GT(manuals, 0U);
}

TEST(info_file, a_manual_is_found_without_its_suffixes) {
    const test::scratch_dir dir;
    dir.write("plain.info", "");
    dir.write("packed.info.gz", "");
    dir.write("short.gz", "");
    dir.write("both", "");
    dir.write("both.info", "");
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain.info"},
        {"plain.info", "plain.info"},
        {"packed", "packed.info.gz"},
        {"packed.info", "packed.info.gz"},
        {"short", "short.gz"},
        {"both", "both"},
        {"none", "none"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(find_info_file(dir.path(asked)), dir.path(found)) << asked;
    EXPECT_EQ(find_info_file(dir.path()), dir.path()); // a folder is no manual
}

TEST(info_file, packed_members_follow_each_other_and_damage_is_told) {
    const test::scratch_dir dir;
    const std::string top = test::gzip("\x1f\nNode: Top\nfirst\n");
    const std::string next = test::gzip("\x1f\nNode: Next\nsecond\n");
    std::string wrong_check = top;
    wrong_check[top.size() - 8] ^= 1; // the trailer holds the CRC and then the size of the unpacked data
    std::string too_large_told_small = test::gzip(document_of_size(2 * bound));
    too_large_told_small.replace(too_large_told_small.size() - 4, 4, 4, '\0');
    const std::pair<std::string, const char*> cases[] = {
        {top + next, ""},
        {top.substr(0, top.size() - 1), "compressed data cut short"},
        {wrong_check, "damaged compressed data (incorrect data check)"},
        {top + "trailing", "damaged compressed data (incorrect header check)"},
        {test::gzip(document_of_size(bound)), ""},
        {test::gzip(document_of_size(bound + 1)), "more than 16 MiB unpacked"},
        {too_large_told_small, "more than 16 MiB unpacked"},
        {document_of_size(bound), ""},
        {document_of_size(bound + 1), "larger than 16 MiB"},
    };
    for (const auto& [content, problem] : cases) {
        const info_lookup found = read_info_node(dir.write("a.info", content), "Top");
        EXPECT_EQ(found.problem, *problem ? std::string("cannot read info file 'a.info': ") + problem : "");
        EXPECT_EQ(found.node.has_value(), !*problem) << problem;
    }
    EXPECT_EQ(read_info_node(dir.write("a.info", top + next), "Next").node.value().text, "second");
}

TEST(info_file, a_split_manual_finds_its_nodes_in_each_part_compressed_or_not) {
    const test::scratch_dir dir;
    const std::string main = dir.write("split.info.gz", test::gzip("This is split.info.\n\n\x1f\nIndirect:\n"
                                                                   "split.info-1: 50\nsplit.info-2: 150\n"
                                                                   "\x1f\nTag Table:\n(Indirect)\nNode: Top\x7f"
                                                                   "50\nNode: Far\x7f"
                                                                   "150\n\x1f\nEnd Tag Table\n"));
    dir.write("split.info-1", "\x1f\nFile: split.info,  Node: Top,  Next: Far\n\n* Far::\n");
    dir.write("split.info-2.gz", test::gzip("\x1f\nFile: split.info,  Node: Far,  Prev: Top\n\nin the second part\n"));
    EXPECT_EQ(read_info_node(main, "Top").node.value().text, "\nFar");
    EXPECT_EQ(read_info_node(main, "Far").node.value().text, "\nin the second part");
    EXPECT_FALSE(read_info_node(main, "Indirect:").node);

    dir.write("split.info-2.gz", "\x1f\x8b");
    EXPECT_EQ(read_info_node(main, "Far").problem,
              "cannot read info file 'split.info-2.gz': compressed data cut short");
    std::filesystem::remove(dir.path("split.info-2.gz"));
    EXPECT_EQ(read_info_node(main, "Far").problem, "");
    EXPECT_TRUE(read_info_node(main, "Top").node);
}

} // namespace
} // namespace zq
