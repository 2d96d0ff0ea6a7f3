/*
 * Sets up a user's file inside folders that belong to another user, then has that other user
 * replace the file or its folder. The setup must come first on the same scratch folder, since the
 * swaps use the names it made. Each swap runs in a child process, which reports failure through
 * its answer.
 */
#include "support/swapped_file.h"

#include "support/other_user.h"

#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

namespace zq::test {
namespace {

namespace fs = std::filesystem;

constexpr auto folder_rights = fs::perms{0755};
constexpr mode_t fifo_rights = 0600;

} // namespace

const char* name_of(swap way) {
    switch (way) {
    case swap::file_for_link_to_victim: return "file for link to victim";
    case swap::file_for_other_file: return "file for other file";
    case swap::file_for_fifo: return "file for FIFO";
    case swap::folder_for_link_to_docs: return "folder for link to docs";
    }
    return "";
}

std::string make_file_in_other_users_folder(const scratch_dir& dir, const std::string& name,
                                            const std::string& content) {
    // The other user must be able to pass through the scratch folder to reach the folders in it.
    fs::permissions(dir.path(), folder_rights);
    for (const char* folder : {"theirs", "theirs/sub"}) {
        fs::create_directory(dir.path(folder));
        fs::permissions(dir.path(folder), folder_rights);
        give_to_other_user(dir.path(folder));
    }
    fs::create_directory(dir.path("docs"));
    dir.write("docs/" + name, docs_content);
    // With these rights the other user can make a link to the file but can't open it.
    fs::permissions(dir.write("victim", victim_content), fs::perms{0600});
    return dir.write("theirs/sub/" + name, content);
}

void swap_as_other_user(const scratch_dir& dir, const std::string& name, swap way) {
    const std::string file = dir.path("theirs/sub/" + name);
    const int failed = run_as_other_user([&] {
        std::error_code error;
        switch (way) {
        case swap::file_for_link_to_victim:
            // Owning the folder is enough to remove a file in it, whoever owns the file. If that
            // fails, the name is still taken and making the link fails too, so the error isn't
            // lost.
            fs::remove(file, error);
            fs::create_symlink(dir.path("victim"), file, error);
            break;
        case swap::file_for_other_file:
            // Written beside the file and renamed over it, so that the name is never without a
            // file.
            write_file(file + ".new", "other-content");
            fs::rename(file + ".new", file, error);
            break;
        case swap::file_for_fifo:
            fs::remove(file, error);
            if (::mkfifo(file.c_str(), fifo_rights) != 0)
                return 1;
            break;
        case swap::folder_for_link_to_docs:
            fs::rename(dir.path("theirs/sub"), dir.path("theirs/sub.old"), error);
            // Making the link would overwrite the error of a failed rename.
            if (!error)
                fs::create_directory_symlink(dir.path("docs"), dir.path("theirs/sub"), error);
            break;
        }
        return error ? 1 : 0;
    });
    if (failed)
        throw std::runtime_error(std::string("the other user could not swap: ") + name_of(way));
}

} // namespace zq::test
