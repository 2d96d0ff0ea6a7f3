/*
 * Saves files by replacing and by overwriting them, and checks what is left on disk when a save
 * works, fails halfway, is refused or races with another user. Tests that loop over {replace,
 * overwrite} hold both ways to the same promises about content, names, rights and links. The
 * fixture lays out far/file in one of three shapes, and expect_names_kept checks afterwards that
 * the shape survived and no helper file stayed behind. Tests that need something to happen between
 * finding and writing call find_target first, then hand the same save_target to overwrite_target.
 */
#include "core/streams/whole_file.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/growing_file.h"
#include "support/other_user.h"
#include "support/swapped_file.h"
#include "support/without_proc.h"
#include "sys/refusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

// The writer holds a view of the characters, not a copy, so they must outlive the save. The tests
// pass literals or strings that stay in scope until the save returns.
content_writer writing(std::string_view content) {
    return [=](zq_stream& out) { return out.write_all(bytes_of(content)); };
}

// Both ways to save, with nothing more to check or keep.
int replace(const std::string& path, const content_writer& write_content) {
    return replace_file(path, write_content);
}

// Has the same signature as replace, so that {replace, overwrite} deduces a single function
// pointer type for the loops, and a test can ask whether save == replace.
int overwrite(const std::string& path, const content_writer& write_content) {
    return overwrite_file(path, write_content);
}

// A file "far/file" that may have more names: a hard link "hard", or the links "outer" to "link" to it.
enum class file_shape { plain, hard_linked, behind_links };

struct whole_file : testing::Test {
    // Answers the name to save under.
    std::string make_file(file_shape shape, std::string_view content) const {
        // Empties the folder first, so a test can call this once per round and start afresh
        // whatever the last round left. remove_all deletes a link itself, not what it leads to.
        for (const std::string& name : dir.names())
            fs::remove_all(dir.path(name));
        fs::create_directory(dir.path("far"));
        const std::string path = dir.write("far/file", content);
        if (shape == file_shape::hard_linked)
            fs::create_hard_link(path, dir.path("hard"));
        if (shape != file_shape::behind_links)
            return path;
        // A relative link is resolved from its own folder: outer leads to link, and link to
        // far/file, so a save under "outer" has two links to pass.
        fs::create_symlink("far/file", dir.path("link"));
        fs::create_symlink("link", dir.path("outer"));
        return dir.path("outer");
    }

    // The same names, each of the same kind, and no file left over.
    void expect_names_kept(file_shape shape) const {
        // A helper file that a save made beside its target and failed to remove would be a second
        // name here.
        EXPECT_EQ(dir.names("far"), std::vector<std::string>{"file"});
        if (shape == file_shape::hard_linked) {
            EXPECT_EQ(dir.names(), (std::vector<std::string>{"far", "hard"}));
            // True only if both names are the same file on disk. Renaming a new file over far/file
            // would leave "hard" on the old one, so even replace has to keep the identity of a
            // hard-linked file.
            EXPECT_TRUE(fs::equivalent(dir.path("far/file"), dir.path("hard")));
        } else if (shape == file_shape::behind_links) {
            EXPECT_EQ(dir.names(), (std::vector<std::string>{"far", "link", "outer"}));
            EXPECT_EQ(fs::read_symlink(dir.path("outer")), "link");
            EXPECT_EQ(fs::read_symlink(dir.path("link")), "far/file");
        } else {
            EXPECT_EQ(dir.names(), std::vector<std::string>{"far"});
        }
    }

    test::scratch_dir dir;
};

// Lets a different disk call fail in each round, until a save gets through without meeting the
// fault. With five such calls in a save, rounds 0 to 4 would fail, and round 5 would have to
// succeed and end the loop.
TEST_F(whole_file, any_failing_step_is_reported_and_leaves_the_old_content_and_its_names) {
    const std::string old_content(400'000, 'o');
    for (const file_shape shape : {file_shape::plain, file_shape::hard_linked, file_shape::behind_links}) {
        for (const auto save : {replace, overwrite}) {
            // One content is longer than the old 400,000 bytes and one is shorter, so undoing a
            // failed overwrite may mean shrinking the file as well as growing it.
            for (const std::string& new_content : {std::string(700'000, 'n'), std::string(10, 'n')}) {
                bool failed = true;
                for (std::size_t call = 0; failed; ++call) {
                    SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", call " << call);
                    const std::string path = make_file(shape, old_content);
                    const test::disk_fault fault(call);
                    const int error = save(path, writing(new_content));
                    failed = fault.happened();
                    // A save that swallowed the fault would answer 0 although the fault happened,
                    // and fail here.
                    EXPECT_EQ(error_number_of(error), failed ? ENOSPC : 0);
                    // The comparison is made inside EXPECT_TRUE so that a mismatch doesn't print
                    // hundreds of thousands of characters.
                    EXPECT_TRUE(dir.read("far/file") == (error ? old_content : new_content));
                    expect_names_kept(shape);
                    EXPECT_TRUE(failed || call >= 4U) << "a save is at least a write, a sync, a close and a rename";
                }
            }
        }
    }
}

TEST_F(whole_file, replacing_writes_through_links_and_keeps_the_targets_rights) {
    const std::string path = make_file(file_shape::behind_links, "old");
    fs::permissions(dir.path("far/file"), fs::perms{0640});
    ASSERT_EQ(replace_file(path, writing("new")), 0);
    EXPECT_EQ(dir.read("far/file"), "new");
    EXPECT_EQ(fs::status(dir.path("far/file")).permissions(), fs::perms{0640});
    expect_names_kept(file_shape::behind_links);
    EXPECT_EQ(replace_file(dir.path(), writing("new")), EISDIR);
}

TEST_F(whole_file, a_link_that_leads_nowhere_is_refused_and_left_alone) {
    fs::create_symlink("nowhere", dir.path("dangling"));
    fs::create_symlink("loop-b", dir.path("loop-a"));
    fs::create_symlink("loop-a", dir.path("loop-b"));
    // "dangling" ends at a name that doesn't exist, while loop-a and loop-b lead to each other.
    // Creating the missing file "nowhere" would be wrong too, and would show in the list of names
    // below.
    const std::pair<const char*, int> cases[] = {{"dangling", ENOLINK}, {"loop-a", ELOOP}};
    for (const auto save : {replace, overwrite}) {
        for (const auto& [name, error] : cases)
            EXPECT_EQ(error_number_of(save(dir.path(name), writing("new"))), error) << name;
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling", "loop-a", "loop-b"}));
    EXPECT_EQ(fs::read_symlink(dir.path("dangling")), "nowhere");
}

// "hard" shows the new content only if the file itself was written, not exchanged for another. The
// file must also be cut to its new length: three bytes laid over "old content" would otherwise
// read "new content".
TEST_F(whole_file, overwriting_keeps_the_identity_of_the_file) {
    const std::string path = dir.write("script", "old content");
    fs::permissions(path, fs::perms::owner_all);
    fs::create_hard_link(path, dir.path("hard"));
    fs::create_symlink(path, dir.path("soft"));

    ASSERT_EQ(overwrite_file(dir.path("soft"), writing("new")), 0);
    EXPECT_EQ(dir.read("hard"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path("soft")));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
}

// The owner counts for every link on the way, not just the first: mine-to-theirs is this user's
// own, but is refused for the link it leads to.
TEST_F(whole_file, a_link_is_written_through_only_where_this_user_made_it) {
    const struct {
        const char* name;
        int error;
        const char* refused_link; // named in the message, where it isn't the name itself
    } cases[] = {
        {"mine", 0, ""},                                                   // mine -> far/file
        {"theirs", refused_link_of_another_user, ""},                      // theirs -> far/file, made by another
        {"mine-to-theirs", refused_link_of_another_user, "theirs"},        // mine-to-theirs -> theirs
        {"mine-through-folder", refused_link_of_another_user, "m/theirs"}, // -> m/theirs -> ../far/file, another's
    };
    for (const auto save : {replace, overwrite}) {
        for (const auto& [name, error, refused_link] : cases) {
            SCOPED_TRACE(name);
            make_file(file_shape::plain, "old");
            fs::create_symlink("far/file", dir.path("mine"));
            fs::create_symlink("far/file", dir.path("theirs"));
            test::give_to_other_user(dir.path("theirs"));
            fs::create_symlink("theirs", dir.path("mine-to-theirs"));
            fs::create_directory(dir.path("m"));
            // Resolved from within m, hence the "..". The refused link must still be reported as
            // m/theirs under the test's folder, not by the text stored in "mine-through-folder".
            fs::create_symlink("../far/file", dir.path("m/theirs"));
            test::give_to_other_user(dir.path("m/theirs"));
            fs::create_symlink("m/theirs", dir.path("mine-through-folder"));

            save_target target;
            EXPECT_EQ(find_target(target, dir.path(name)), error);
            const std::string refused = *refused_link ? dir.path(refused_link) : "";
            EXPECT_EQ(target.refused_link(), refused);
            if (error)
                EXPECT_EQ(save_error_text(error, target.refused_link()),
                          (*refused_link ? refused : "it") + " is a link made by another user, and is left as it is");

            // The whole save has to come to the same answer as find_target did alone, and a
            // refusal must leave content, names and links untouched.
            EXPECT_EQ(error_number_of(save(dir.path(name), writing("new"))), error);
            EXPECT_EQ(dir.read("far/file"), error ? "old" : "new");
            EXPECT_EQ(dir.names(), (std::vector<std::string>{"far", "m", "mine", "mine-through-folder",
                                                             "mine-to-theirs", "theirs"}));
            EXPECT_EQ(dir.names("far"), std::vector<std::string>{"file"});
            EXPECT_EQ(fs::read_symlink(dir.path("theirs")), "far/file");
        }
    }
}

TEST_F(whole_file, every_way_of_saving_works_without_proc) {
    for (const file_shape shape : {file_shape::plain, file_shape::hard_linked, file_shape::behind_links}) {
        for (const auto save : {replace, overwrite}) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape));
            const std::string path = make_file(shape, "old");
            // Every error becomes 1, so the outer result tells only whether the save worked.
            EXPECT_EQ(test::run_without_proc([&] { return save(path, writing("new")) == 0 ? 0 : 1; }), 0);
            EXPECT_EQ(dir.read("far/file"), "new");
            expect_names_kept(shape);
        }
    }
}

// A save that has found its target and asked the user writes to that very file, whatever becomes of the names.
TEST_F(whole_file, a_target_once_found_is_the_file_written) {
    for (const test::swap way : test::every_swap) {
        SCOPED_TRACE(test::name_of(way));
        // Each way gets a folder of its own, because a swap leaves the names in it rearranged.
        const test::scratch_dir here;
        save_target target;
        ASSERT_EQ(find_target(target, test::make_file_in_other_users_folder(here, "file", "old")), 0);
        // The swap has to come after find_target and before overwrite_target, since that gap is
        // what the test is about.
        test::swap_as_other_user(here, "file", way);

        // Only in this way does the found file live on, as theirs/sub.old/file, and it gets the
        // new content there. In the others the save must refuse rather than write to whatever now
        // bears the name.
        const bool is_still_there = way == test::swap::folder_for_link_to_docs;
        EXPECT_EQ(overwrite_target(target, writing("new")), is_still_there ? 0 : refused_replaced_file);
        if (is_still_there)
            EXPECT_EQ(here.read("theirs/sub.old/file"), "new");
        EXPECT_EQ(here.read("victim"), test::victim_content);
        EXPECT_EQ(here.read("docs/file"), test::docs_content);
    }
}

// As the superuser, who may write anywhere, the test can't see this; so the save runs as another user.
TEST_F(whole_file, a_writable_file_in_a_folder_that_the_user_may_not_write_to_is_written_in_place) {
    // Lets the other user pass through the folder without being able to write in it.
    fs::permissions(dir.path(), fs::perms{0755});
    fs::create_directory(dir.path("locked"));
    const std::string path = dir.write("locked/file", "old");
    fs::permissions(path, fs::perms{0666});
    fs::create_symlink("locked/file", dir.path("link"));
    // The link must belong to the user who saves, or it would be refused as someone else's.
    test::give_to_other_user(dir.path("link"));

    for (const auto save : {replace, overwrite}) {
        for (const std::string& name : {path, dir.path("link")}) {
            // The name plus "1" or "0" differs in each round, so a save that did nothing would
            // leave the last round's text and be noticed.
            const std::string content = name + std::to_string(save == replace);
            EXPECT_EQ(test::run_as_other_user([&] { return error_number_of(save(name, writing(content))); }), 0);
            EXPECT_EQ(dir.read("locked/file"), content);
        }
        // A file that doesn't exist yet can't be written in place, and creating it takes the right
        // to write to the folder.
        EXPECT_EQ(test::run_as_other_user([&] { return error_number_of(save(dir.path("locked/new"), writing("x"))); }),
                  EACCES);
    }
    EXPECT_EQ(dir.names("locked"), std::vector<std::string>{"file"});
    EXPECT_EQ(fs::status(path).permissions(), fs::perms{0666});
}

// Another user who lists the folder again and again, for as long as the race runs, and opens for reading whatever new
// file turns up there. Answers how many it could open, up to a limit.
int open_what_turns_up(const std::string& folder, const std::string& known) {
    constexpr auto race = std::chrono::seconds(3);
    constexpr int enough = 200;
    int opened = 0;
    for (const auto end = std::chrono::steady_clock::now() + race; std::chrono::steady_clock::now() < end;) {
        // With an error code, a folder that can't be opened gives an empty listing instead of an
        // exception, and the outer loop tries again.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            if (entry.path().filename() == known)
                continue;
            // The entry may be gone or unreadable by now; open then fails and nothing is counted.
            // O_NONBLOCK keeps the call from waiting should the entry be a pipe.
            if (const int file = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK); file >= 0) {
                ::close(file);
                if (++opened == enough)
                    return opened;
            }
        }
    }
    return opened;
}

TEST_F(whole_file, another_user_who_watches_the_folder_never_opens_a_file_on_its_way) {
    fs::permissions(dir.path(), fs::perms{0755});
    fs::create_directory(dir.path("far"));
    const std::string path = dir.write("far/file", "secret");
    fs::permissions(path, fs::perms{0600});

    std::atomic<bool> racing = true;
    // Not 0, so that a watcher that never stored its answer can't pass for one that opened
    // nothing.
    int opened = -1;
    std::thread watcher([&] {
        opened = test::run_as_other_user([&] { return open_what_turns_up(dir.path("far"), "file"); });
        racing = false;
    });
    int saves = 0;
    for (; racing; ++saves) {
        // Length and letter change from save to save: save 27 writes 100,006 times 'b'. Odd saves
        // replace, even ones overwrite.
        const std::string content(100'000 + saves % 7, 'a' + saves % 26);
        EXPECT_EQ(error_number_of((saves % 2 ? replace : overwrite)(path, writing(content))), 0);
    }
    // opened is a plain int written by the watcher, so it may be read only after the join.
    watcher.join();
    EXPECT_EQ(opened, 0) << "in " << saves << " saves";
    // Without a fair number of saves there was nothing to catch, and a count of 0 would prove
    // little.
    EXPECT_GT(saves, 10);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms{0600});
    EXPECT_EQ(dir.names("far"), std::vector<std::string>{"file"});
}

TEST_F(whole_file, names_that_another_user_took_in_advance_are_passed_over) {
    const std::string path = make_file(file_shape::hard_linked, "old");
    std::vector<std::string> taken;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Takes 200 names, two per attempt, with links to /dev/null. A save that wrote through one
        // would seem to work and lose its content.
        for (const std::string& name : {".zq-" + std::to_string(::getpid()) + "-" + std::to_string(attempt),
                                        ".file.zq-old-" + std::to_string(attempt)}) {
            taken.push_back(name);
            fs::create_symlink("/dev/null", dir.path("far/" + name));
            test::give_to_other_user(dir.path("far/" + name));
        }
    }
    for (const auto save : {replace, overwrite}) {
        const std::string content = save == replace ? "replaced" : "overwritten";
        EXPECT_EQ(save(path, writing(content)), 0);
        EXPECT_EQ(dir.read("far/file"), content);
        EXPECT_EQ(replace(dir.path("far/new"), writing(content)), 0);
        EXPECT_EQ(dir.read("far/new"), content);
        // Removed so that the next round has to create the file again, and so that it isn't in the
        // final list.
        fs::remove(dir.path("far/new"));
    }
    taken.push_back("file");
    std::ranges::sort(taken);
    EXPECT_EQ(dir.names("far"), taken);
    EXPECT_TRUE(fs::equivalent(path, dir.path("hard")));
}

// Someone else writes to the file while its old content is copied aside, so that the copy could put back neither
// the old content nor what they wrote.
TEST_F(whole_file, a_file_that_grows_while_its_old_content_is_copied_is_left_alone) {
    constexpr std::size_t size = 32 << 20; // takes far longer to copy than to append a byte
    const std::string old(size, 'o');
    const std::string path = make_file(file_shape::hard_linked, old);
    save_target target;
    ASSERT_EQ(find_target(target, path), 0);
    backup_sizes resized;
    int error = 0;
    {
        // The block ends the growing before the file is read back below.
        const test::growing_file log(path);
        error = overwrite_target(target, writing("new"), {}, &resized);
    }
    EXPECT_EQ(error, refused_file_resized_while_copied);
    // The file was found longer than the copy, which itself holds at least the 32 MiB that were
    // there at the start.
    EXPECT_GT(resized.file, resized.copy);
    EXPECT_GE(resized.copy, size);
    const std::string now = dir.read("far/file");
    // The old content must be followed by nothing but the '+' bytes of the other writer, so
    // neither side lost anything.
    EXPECT_TRUE(now.starts_with(old) && now.find_first_not_of('+', size) == std::string::npos);
    expect_names_kept(file_shape::hard_linked);
}

} // namespace
} // namespace zq
