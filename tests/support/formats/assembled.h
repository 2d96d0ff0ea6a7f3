#pragma once
// Sample files that nasm makes of the sources in tests/fixtures/.

#include "support/files.h"
#include "support/paths.h"
#include "support/tools.h"

namespace zq::test {

// Without options the result is a flat binary.
inline std::string assembled_fixture(const std::string& source, std::vector<std::string> options = {}) {
    const scratch_dir dir;
    options.insert(options.begin(), {"nasm", "-o", dir.path("output"), source});
    run_tool(options, source_path("tests/fixtures"));
    return dir.read("output");
}

} // namespace zq::test
