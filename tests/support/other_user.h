#pragma once
// A user other than the one who runs the tests, as whom the tests make files and act. Giving a file away and acting
// as another need the superuser, as whom the tests run.

#include <functional>
#include <string>

namespace zq::test {

// Nobody's: no file of the system belongs to it.
inline constexpr unsigned other_user = 65534;

// Makes the file, or the link itself, the other user's. Throws on failure.
void give_to_other_user(const std::string& path);

// Runs `action` in a process of its own as the other user, and answers what it answered, which must lie in 0 to 253.
// Throws when that process can't become the other user.
int run_as_other_user(const std::function<int()>& action);

} // namespace zq::test
