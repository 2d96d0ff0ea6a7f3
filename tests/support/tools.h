#pragma once
// Running the outside tools that make fixtures and give expected values.

#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

// Runs {program, arguments...} without a shell and answers its standard output. A missing program or an exit code
// other than 0 throws, with the tool's error output.
std::string run_tool(const std::vector<std::string>& command, const std::string& working_dir = ".");

// `content` packed by gzip(1).
std::string gzip(std::string_view content);

std::vector<std::string> split_lines(std::string_view text);
std::vector<std::string> split_words(std::string_view text);

} // namespace zq::test
