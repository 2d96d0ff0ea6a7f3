#pragma once
// The running program: its start-up step and where its files lie.

#include <string>
#include <string_view>

namespace zq {

// Makes a write beyond the file-size limit or into a closed pipe an error instead of the end of the program.
bool init_system();

// The program's real path, also when it was found through PATH or a link.
std::string sys_program_path();

// Where the settings file `name` of the program at `program_path` belongs: beside it or, where the user can't write
// there, in the user's configuration directory, which is created for the purpose.
std::string sys_settings_path(std::string_view program_path, std::string_view name);

} // namespace zq
