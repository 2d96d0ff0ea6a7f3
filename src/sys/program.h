#pragma once
// The running program: its start-up step and where its files lie.

#include <string>
#include <string_view>

namespace zq {

// Makes a write beyond the file-size limit or into a closed pipe an error instead of the end of the program.
bool init_system();

// The program's real path, also when it was found through PATH or a link. `invoked_name` is the name that it was
// started by (argv[0]), which finds it where the host doesn't say; empty when nothing finds it.
std::string sys_program_path(std::string_view invoked_name);

// Where the settings file `name` of the program at `program_path` belongs: beside it or, where the user can't write
// there, in the user's configuration directory, which is created for the purpose.
std::string sys_settings_path(std::string_view program_path, std::string_view name);

} // namespace zq
