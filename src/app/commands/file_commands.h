#pragma once
// The commands that create, open, save and resize files.

#include "core/bytes.h"

#include <string>

namespace zq {

class zq_app;
class zq_streamfile;
class save_target;

// Finds the target of a save to `path`, which the user knows as `name`, as the save will write it. Answers 0 for a
// name that is free, or when the user agrees to overwrite the file; ECANCELED when the user doesn't; and otherwise,
// before asking anything, why the save would be refused.
[[nodiscard]] int find_target_to_write(save_target& target, const std::string& path, const std::string& name);

void ask_for_new_file(zq_app& app);
void ask_and_open_file(zq_app& app);

// False for an "Untitled" window and for one that shows no file.
bool current_file_has_name(zq_app& app);
// The window goes on with the new file.
void save_current_file_as(zq_app& app);

// The viewer that asks for these is in edit mode, so the new size is one more pending edit.
void ask_and_truncate(zq_streamfile& file, file_offset size);
void ask_and_extend(zq_streamfile& file, file_offset size);

} // namespace zq
