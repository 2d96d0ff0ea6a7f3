#pragma once
// Waiting for something that happens in another process or thread.

#include <functional>
#include <string>
#include <string_view>

namespace zq::test {

// Looks again and again until the condition holds. After a minute it throws, naming `what`, and then what `details`
// tells.
void wait_until(const std::function<bool()>& condition, std::string_view what,
                const std::function<std::string()>& details = {});

} // namespace zq::test
