#pragma once
// The user's file in another user's folder, and the ways in which that user can put something else in its place
// while the user has it open.

#include "support/files.h"

#include <string>

namespace zq::test {

enum class swap {
    file_for_link_to_victim, // the file gives way to that user's link to the user's own "victim"
    file_for_other_file,     // a file of that user's is renamed over it
    file_for_fifo,
    folder_for_link_to_docs, // the folder holding it gives way to a link to the user's "docs", which holds a file
                             // of the same name
};

inline constexpr swap every_swap[] = {swap::file_for_link_to_victim, swap::file_for_other_file, swap::file_for_fifo,
                                      swap::folder_for_link_to_docs};
const char* name_of(swap way);

// Makes "theirs/sub/NAME" with `content`, where "theirs" and "sub" are another user's folders, and the user's
// "victim" and "docs/NAME" with contents of their own. Answers the path of the file.
std::string make_file_in_other_users_folder(const scratch_dir& dir, const std::string& name,
                                            const std::string& content);

// Done by the other user. The file that was there is then in "theirs/sub.old" when the folder was swapped, and gone
// otherwise.
void swap_as_other_user(const scratch_dir& dir, const std::string& name, swap way);

// What the user's other files hold until something writes into them.
inline constexpr std::string_view victim_content = "victim-content";
inline constexpr std::string_view docs_content = "docs-content";

} // namespace zq::test
