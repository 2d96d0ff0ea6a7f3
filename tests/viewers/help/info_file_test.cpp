/*
 * Checks read_info_node and find_info_file on manuals written to scratch folders and on those
 * under /usr/share/info: which files may serve as parts of a split manual, how much one lookup may
 * read and unpack, and what it reports when it gives up. The helpers build documents and gzip
 * streams, measure the cost of a call and watch whether a file is opened. Asking for a node that
 * the first file lacks sends the lookup on to the parts, which is how most tests reach them.
 */
#include "viewers/help/info_file.h"

#include "core/bytes.h"
#include "support/files.h"
#include "support/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr std::size_t bound = 0x1000000; // 16 MiB

// The names in the header lines of a document's nodes, read without the code under test.
std::vector<std::string> node_names(const std::string& document) {
    // Takes the line right after a separator and captures the name up to a comma or the line end.
    static const std::regex header("\x1f\n[^\n]*Node: ([^,\n]+)");
    std::vector<std::string> names;
    for (std::sregex_iterator at(document.begin(), document.end(), header), end; at != end; ++at)
        names.push_back((*at)[1]);
    return names;
}

// A manual's text from its first node on, at exactly `size` bytes.
std::string document_of_size(std::size_t size) {
    std::string document = "\x1f\nNode: Top\nfirst line\n";
    // Blanks fill up the only node; a size below the length of the opening lines would cut these
    // short.
    document.resize(size, ' ');
    return document;
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i)
        result += piece;
    return result;
}

// A gzip member that unpacks to nothing, with the optional header `fields` that `flags` announce and `blocks` as its
// deflate data.
std::string empty_member(char flags, std::string_view fields, std::string_view blocks) {
    constexpr std::string_view method = "\x1f\x8b\x08";
    constexpr std::size_t time_and_extra_flags = 5;
    constexpr char unix_system = 3;
    constexpr std::size_t check_and_size = 8; // both 0 for nothing
    std::string member(method);
    member += flags;
    member.append(time_and_extra_flags, '\0');
    member += unix_system;
    // The caller has to give the fields in gzip's order, extra before name before comment, as the
    // flags only tell which are there.
    member.append(fields).append(blocks).append(check_and_size, '\0');
    return member;
}

// Deflate blocks of about 12 bytes each that hold nothing but their own code tables, and a last empty block: the
// dearest data to unpack for its size.
std::string empty_dynamic_blocks(std::size_t size) {
    std::string bytes;
    std::uint32_t pending = 0;
    int pending_bits = 0;
    const auto put = [&](std::uint32_t value, int bits) { // from the low bit up, as deflate packs its fields
        // After each call fewer than 8 bits are left over, and no call here adds more than 7, so
        // 32 bits are enough. With 2 bits pending, for example, put(5, 3) sets the 5 at bit 2.
        pending |= value << pending_bits;
        for (pending_bits += bits; pending_bits >= 8; pending_bits -= 8, pending >>= 8)
            bytes += static_cast<char>(pending);
    };
    // The code-length code gives 18 (a run of zeros) 1 bit, and 0 and 1 two bits each; its lengths are listed in
    // deflate's order 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1.
    constexpr std::uint32_t length_code_lengths[] = {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    constexpr std::uint32_t fewest_length_codes = 4;
    constexpr std::uint32_t shortest_long_run = 11; // of zeros, coded by 18
    while (bytes.size() < size) {
        put(0, 1); // not the last
        put(2, 2); // with its own tables
        put(0, 5); // 257 literal and length codes
        put(0, 5); // 1 distance code
        // The number of lengths is sent less 4, so these 18 go out as 14.
        put(static_cast<std::uint32_t>(std::size(length_code_lengths)) - fewest_length_codes, 4);
        for (const std::uint32_t length : length_code_lengths)
            put(length, 3);
        // The two runs together make up the 256 literals, all with length 0.
        for (const std::uint32_t zeros : {138, 118}) { // no literal has a code
            put(0, 1);
            // The runs go out as 127 and 107, which both fit 7 bits; 138 is the longest that does.
            put(zeros - shortest_long_run, 7);
        }
        // Codes are packed from their high bit, unlike the other fields. The code for length 1 is
        // 11, put as 3; the code for length 0 is 10, so its bits in reversed order are put as 1.
        put(3, 2); // the end of the block has a code of 1 bit
        put(1, 2); // the distance has none
        put(0, 1); // the end of the block
    }
    put(1, 1); // the last block, with the fixed tables, holding only its end
    put(1, 2);
    put(0, 7);
    // Seven bits complete any byte that has been begun. If none has, they stay in pending and are
    // dropped.
    put(0, 7); // to a whole byte
    return bytes;
}

// What a call costs this thread: the bytes it reads from files, and its processor time.
struct thread_cost {
    std::uint64_t bytes_read = 0;
    double seconds = 0;
};

thread_cost cost_so_far() {
    // These counters cover the calling thread alone, as RUSAGE_THREAD does below, so work in other
    // threads is not charged to the call. Reading this file counts too, which adds a little to
    // each difference.
    std::ifstream io("/proc/thread-self/io");
    std::string field;
    thread_cost cost;
    // Goes on word by word to the label; the word behind it is the count.
    while (io >> field && field != "rchar:") {
    }
    io >> cost.bytes_read;
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    constexpr double microseconds = 1e-6;
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
        cost.seconds += time.tv_sec + time.tv_usec * microseconds;
    return cost;
}

template <class Call> auto measured(Call call) {
    const thread_cost before = cost_so_far();
    auto result = call();
    const thread_cost after = cost_so_far();
    return std::pair{std::move(result),
                     thread_cost{after.bytes_read - before.bytes_read, after.seconds - before.seconds}};
}

// Tells whether a file has been opened since the watch began, without opening it.
class open_watch {
public:
    // Non-blocking, so that was_opened returns at once when nothing has happened instead of
    // waiting for an event.
    explicit open_watch(const std::string& path) : number_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (number_ < 0 || inotify_add_watch(number_, path.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("cannot watch " + path);
    }
    // The object owns its descriptor; a copy would close it a second time.
    open_watch(const open_watch&) = delete;
    open_watch& operator=(const open_watch&) = delete;
    ~open_watch() { close(number_); }

    bool was_opened() const {
        // Room for one event with the longest file name: inotify fails a read whose buffer is too
        // small for the next event.
        char events[sizeof(inotify_event) + NAME_MAX + 1];
        // Reading takes the events away, so a second call tells only of what is still queued. With
        // no event the read fails and the answer is false.
        return read(number_, events, sizeof events) > 0;
    }

private:
    int number_;
};

// A manual in the folder "manuals" whose only part is `part`.
std::string manual_with_part(const test::scratch_dir& dir, const std::string& part) {
    // This first file has no node of its own, so every lookup has to turn to the part.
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
    // Opening a FIFO for reading waits for a writer, and none comes here, so a lookup that opened
    // one in the usual way would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(secret.c_str(), dir.path("manuals/link").c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), dir.path("manuals/fifo_link.gz").c_str()), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    // The copy leaves out the last byte, which the initialiser has zeroed, so the path stays
    // terminated.
    dir.path("manuals/socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    constexpr const char* outside = "a part must be in the manual's own folder";
    constexpr const char* not_regular = "not a regular file";
    constexpr const char* a_link = "a part must not be a symbolic link";
    // The name ".." is refused as a folder and not as a path outside, unlike the names with a
    // slash in them.
    const std::pair<std::string, std::string> cases[] = {
        {"../secret.info", outside}, {secret, outside},       {"../fifo", outside},
        {"/dev/loop0", outside},     {"link", a_link},        {"fifo_link", a_link},
        {"pipe", not_regular},       {"folder", not_regular}, {"..", not_regular},
        {"socket", not_regular},
    };
    for (const auto& [part, reason] : cases) {
        const std::string main = manual_with_part(dir, part);
        // The watches are new for each case, so an open they report belongs to this lookup. The
        // main file has been written before they start.
        const open_watch secret_opened(secret), fifo_opened(fifo), pipe_opened(pipe);
        const info_lookup found = read_info_node(main, "Far");
        EXPECT_FALSE(found.node) << part;
        // The message names the file as it was found on disk, with the suffix that the lookup has
        // added.
        const std::string shown_name = part == "fifo_link" ? "fifo_link.gz" : part;
        EXPECT_EQ(found.problem, "cannot read info file '" + shown_name + "': " + reason);
        // Even an open without a read counts as a failure.
        EXPECT_FALSE(secret_opened.was_opened() || fifo_opened.was_opened() || pipe_opened.was_opened()) << part;
    }

    close(listener);

    // The same file, in the folder, is read.
    dir.write("manuals/secret.info", far);
    EXPECT_EQ(read_info_node(manual_with_part(dir, "secret"), "Far").node.value().text, "\nthe secret");
}

// Between looking at a part and opening it, the part may be swapped for a link or a FIFO: then the lookup must
// neither follow the link nor read the FIFO, and must say so rather than find nothing. The window is narrow, so the
// lookups go on until the link has been met in it often enough that a FIFO, swapped in as often, would be met too.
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
    // This watch lasts through all rounds for both the link and the FIFO, and is asked once at the
    // end.
    const open_watch secret_opened(secret);

    const std::string inside = "\ninside";
    const std::string a_link = "cannot read info file 'part': a part must not be a symbolic link";
    const std::string not_regular = "cannot read info file 'part': not a regular file";
    constexpr int hits_wanted = 20;
    constexpr int most_rounds = 100000;
    int rounds_for_link = 0;
    // The link has to come first, since the rounds it needs set the number for the FIFO.
    for (const std::string& other : {link, fifo}) {
        const bool is_link = other == link;
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            // The exchange swaps both names in one step, so there is always a file called "part"
            // and no lookup can find it absent.
            while (!done)
                renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        });
        // A link that the look finds is refused as one; a link swapped in after the look can't be opened.
        const std::set<std::string> expected =
            is_link ? std::set{inside, a_link, not_regular} : std::set{inside, not_regular};
        // Counts each outcome: the node's text if it was found, otherwise the problem.
        std::map<std::string, int> seen;
        const auto times_seen = [&](const std::string& outcome) {
            const auto found = seen.find(outcome);
            return found == seen.end() ? 0 : found->second;
        };
        int rounds = 0;
        const auto enough = [&] {
            if (!std::ranges::all_of(expected, [&](const std::string& each) { return times_seen(each) > 0; }))
                return false;
            // A link caught in the gap shows as not_regular and can be counted. For a FIFO both
            // the look and the open end in that message, so only the number of rounds can stand
            // for the hits.
            return is_link ? times_seen(not_regular) >= hits_wanted : rounds >= rounds_for_link;
        };
        // The upper bound ends the loop on a machine that does not meet the gap often enough; the
        // outcomes seen so far are then compared.
        for (; rounds < most_rounds && !enough(); ++rounds) {
            const info_lookup found = read_info_node(main, "Far");
            ++seen[found.node ? found.node->text : found.problem];
        }
        // The swapper runs until this is set. Fatal assertions wait until after the join, because
        // leaving the scope with the thread still joinable would terminate the program.
        done = true;
        swapper.join();
        // After an odd number of swaps the link or FIFO bears the part's name, and the next turn
        // has to start from the regular file. symlink_status looks at a link itself instead of
        // following it.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(part)))
            ASSERT_EQ(renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
        if (is_link)
            rounds_for_link = rounds;

        std::set<std::string> outcomes;
        for (const auto& [outcome, count] : seen)
            outcomes.insert(outcome);
        // Equality also rules out any other outcome, such as an empty problem for a node that was
        // not found.
        EXPECT_EQ(outcomes, expected) << rounds << " rounds";
    }
    EXPECT_FALSE(secret_opened.was_opened());
}

TEST(info_file, one_lookup_reads_at_most_64_mib_and_answers_at_once_however_its_parts_are_packed) {
    constexpr std::size_t part_size = 0x100000;
    constexpr char has_extra = 0x04;
    constexpr char has_name = 0x08;
    constexpr char has_comment = 0x10;
    // The lengths are given because these bytes contain zeros, at which a view made from the bare
    // literal would end.
    constexpr std::string_view empty_final_block = {"\x03\x00", 2};
    constexpr std::string_view empty_stored_block = {"\x00\x00\x00\xff\xff", 5};
    constexpr std::string_view longest_extra = "\xff\xff"; // the length of the field that follows
    std::string extra_fields;
    // One extra field holds at most 0xffff bytes, so it takes a chain of members to fill 1 MiB.
    while (extra_fields.size() < part_size)
        extra_fields +=
            empty_member(has_extra, std::string(longest_extra) + std::string(0xffff, 'x'), empty_final_block);
    // Each block is five bytes: a header that says stored and not last, a length of 0 and its
    // complement.
    std::string stored_blocks;
    while (stored_blocks.size() < part_size)
        stored_blocks += empty_stored_block;
    const std::string empty = test::gzip("");

    const struct {
        const char* shape;
        std::string content;
        // True where a single part uses up the whole allowance, although it has about 1 MiB and
        // unpacks to nothing. Such shapes show that a lookup must charge for more than the bytes
        // read and unpacked.
        bool costs_more_than_a_lookup;
    } parts[] = {
        {"plain text", document_of_size(part_size), false},
        {"packed text", test::gzip(document_of_size(part_size)), false},
        {"empty members", repeated(empty, part_size / empty.size()), true},
        {"a long name and comment",
         empty_member(has_name | has_comment, std::string(part_size, 'n') + '\0' + std::string(part_size, 'c') + '\0',
                      empty_final_block),
         false},
        {"long extra fields", extra_fields, false},
        {"empty stored blocks", empty_member(0, "", stored_blocks + std::string(empty_final_block)), true},
        {"empty blocks with code tables", empty_member(0, "", empty_dynamic_blocks(part_size)), true},
    };
    std::string every_part;
    std::string one_part;
    // 256 different names of about 1 MiB or more each offer at least four times what one lookup
    // may read; the other list names the same part 256 times.
    for (int part = 0; part < 256; ++part) {
        every_part += "p" + std::to_string(part) + ": 1\n";
        one_part += "p0: 1\n";
    }
    const std::string spent = "the manual's files come to more than 64 MiB";
    for (const auto& [shape, content, costs_more_than_a_lookup] : parts) {
        SCOPED_TRACE(shape);
        const test::scratch_dir dir;
        const std::string first = dir.write("p0", content);
        if (content.starts_with("\x1f\x8b"))
            test::run_tool({"gzip", "--test", first}); // a sound stream, not damage
        // Hard links give one file 256 names without taking the space 256 times. Unlike symbolic
        // links they are regular files, which a part has to be.
        for (int part = 1; part < 256; ++part)
            ASSERT_EQ(link(first.c_str(), dir.path("p" + std::to_string(part)).c_str()), 0);

        const std::string main = dir.write("m.info", "\x1f\nIndirect:\n" + every_part);
        // No part has this node, so the lookup goes on until its allowance is spent.
        const auto [found, cost] = measured([&] { return read_info_node(main, "Nowhere"); });
        // Only the end of the message is compared, as the part at which the lookup stops depends
        // on the shape.
        EXPECT_TRUE(found.problem.ends_with(spent)) << found.problem;
        EXPECT_LE(cost.bytes_read, 64 * bytes_per_mib);
        // This is processor time, so waiting for the disk or for other processes does not count.
        EXPECT_LT(cost.seconds, 1.0);

        // A part that is named again and again is read once.
        dir.write("m.info", "\x1f\nIndirect:\n" + one_part);
        const auto [again, once] = measured([&] { return read_info_node(main, "Nowhere"); });
        // The cheap shapes are read to the end without a problem, and the node is simply not
        // there.
        EXPECT_EQ(again.problem, costs_more_than_a_lookup ? "cannot read info file 'p0': " + spent : "");
        EXPECT_LE(once.bytes_read, content.size() + part_size); // and the small first file
        EXPECT_LT(once.seconds, 1.0);
    }
}

TEST(info_file, parts_that_unpack_to_16_mib_each_leave_room_for_three) {
    const test::scratch_dir dir;
    const std::string big = dir.write("big1.gz", test::gzip(document_of_size(bound)));
    for (const char* other : {"big2.gz", "big3.gz", "big4.gz"})
        ASSERT_EQ(link(big.c_str(), dir.path(other).c_str()), 0);
    dir.write("far", "\x1f\nFile: m.info,  Node: Far\n\nfound\n");
    // Three parts unpack to 48 MiB, and blanks pack so well that reading them adds little, so the
    // small fourth part still fits.
    const std::string main = dir.write("m.info", "\x1f\nIndirect:\nbig1: 1\nbig2: 2\nbig3: 3\nfar: 4\n");
    EXPECT_EQ(read_info_node(main, "Far").node.value().text, "\nfound");
    // Four times 16 MiB is the whole allowance before anything else the lookup reads, so the last
    // big part is refused and the one behind it is not reached.
    dir.write("m.info", "\x1f\nIndirect:\nbig1: 1\nbig2: 2\nbig3: 3\nbig4: 4\nfar: 5\n");
    EXPECT_EQ(read_info_node(main, "Far").problem,
              "cannot read info file 'big4.gz': the manual's files come to more than 64 MiB");
}

TEST(info_file, a_manual_in_utf8_shows_its_quotes_in_every_part) {
    // This test needs the manuals of sed and coreutils installed. If a lookup fails, value()
    // throws and the test fails.
    const info_lookup sed = read_info_node("/usr/share/info/sed.info.gz", "Top");
    EXPECT_TRUE(sed.node.value().text.starts_with("\nGNU 'sed'\n")) << sed.node->text;
    const info_lookup coreutils = read_info_node("/usr/share/info/coreutils.info.gz", "Top");
    EXPECT_NE(coreutils.node.value().text.find("Copyright ? 1994-2022"), std::string::npos);
    EXPECT_NE(coreutils.node->text.find("\"GNU Free Documentation License\""), std::string::npos);

    // The first file tells it for all.
    const test::scratch_dir dir;
    // This part does not tell its own encoding. The star has no counterpart among the cells, while
    // the quotes and the ellipsis are spelled out in plain characters.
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
        // The parts are numbered from 1 without gaps, so the first number without a file ends the
        // loop.
        for (int part = 1; std::filesystem::exists(manual + '-' + std::to_string(part) + ".gz"); ++part) {
            const std::vector<std::string> names =
                node_names(test::run_tool({"zcat", manual + '-' + std::to_string(part) + ".gz"}));
            ASSERT_FALSE(names.empty()) << part;
            // The first and the last node show that the part is opened and searched up to its end.
            for (const std::string& name : {names.front(), names.back()})
                EXPECT_TRUE(read_info_node(path, name).node) << path << ": " << name;
        }
    }
    // Without any manual in the folder the loop above would check nothing and still pass.
    EXPECT_GT(manuals, 0U);
}

TEST(info_file, a_manual_is_found_without_its_suffixes) {
    const test::scratch_dir dir;
    // The files are empty because only their names matter here.
    dir.write("plain.info", "");
    dir.write("packed.info.gz", "");
    dir.write("short.gz", "");
    dir.write("both", "");
    dir.write("both.info", "");
    // A file with exactly the name asked for wins over one with a suffix, as "both" shows, and a
    // name that matches nothing comes back unchanged.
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
    // The last four bytes of a gzip member tell its unpacked size. Here they are set to 0 while
    // the data unpacks to 32 MiB, so the bound must be kept by counting what really comes out.
    std::string too_large_told_small = test::gzip(document_of_size(2 * bound));
    too_large_told_small.replace(too_large_told_small.size() - 4, 4, 4, '\0');
    // The bound itself is allowed and one byte more is not, both for packed and for plain files.
    // Whatever follows a complete member is read as the header of another, so "trailing" fails the
    // header check.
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
        // An empty problem in the table means success. Each case has either a node or a reason,
        // and the next line checks that they exclude each other.
        EXPECT_EQ(found.problem, *problem ? std::string("cannot read info file 'a.info': ") + problem : "");
        EXPECT_EQ(found.node.has_value(), !*problem) << problem;
    }
    // This node lies in the second member, so reading has to go on where the first one ends.
    EXPECT_EQ(read_info_node(dir.write("a.info", top + next), "Next").node.value().text, "second");
}

TEST(info_file, a_split_manual_finds_its_nodes_in_each_part_compressed_or_not) {
    const test::scratch_dir dir;
    // The tag table has lines for Top and Far as well, which must not pass for the nodes
    // themselves. The literals break behind \x7f to keep the digits out of the hex escape.
    const std::string main = dir.write("split.info.gz", test::gzip("This is split.info.\n\n\x1f\nIndirect:\n"
                                                                   "split.info-1: 50\nsplit.info-2: 150\n"
                                                                   "\x1f\nTag Table:\n(Indirect)\nNode: Top\x7f"
                                                                   "50\nNode: Far\x7f"
                                                                   "150\n\x1f\nEnd Tag Table\n"));
    dir.write("split.info-1", "\x1f\nFile: split.info,  Node: Top,  Next: Far\n\n* Far::\n");
    dir.write("split.info-2.gz", test::gzip("\x1f\nFile: split.info,  Node: Far,  Prev: Top\n\nin the second part\n"));
    EXPECT_EQ(read_info_node(main, "Top").node.value().text, "\nFar");
    EXPECT_EQ(read_info_node(main, "Far").node.value().text, "\nin the second part");
    // A section heading of the first file is not the name of a node.
    EXPECT_FALSE(read_info_node(main, "Indirect:").node);

    // These two bytes mark the file as gzip and nothing follows, so the part is reported as cut
    // short.
    dir.write("split.info-2.gz", "\x1f\x8b");
    EXPECT_EQ(read_info_node(main, "Far").problem,
              "cannot read info file 'split.info-2.gz': compressed data cut short");
    // A part that does not exist is passed over without a problem, unlike a damaged one, and the
    // nodes in the other parts are still found.
    std::filesystem::remove(dir.path("split.info-2.gz"));
    EXPECT_EQ(read_info_node(main, "Far").problem, "");
    EXPECT_TRUE(read_info_node(main, "Top").node);
}

} // namespace
} // namespace zq
