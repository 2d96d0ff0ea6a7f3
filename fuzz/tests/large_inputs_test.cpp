/*
 * Tests the limit on file size from both sides, then passes oversized inputs to the targets that
 * write them to disk. Those runs have to return quietly, because an exception would look like a
 * crash of the program.
 */
#include "harness/confinement.h"
#include "harness/program.h"
#include "harness/samples.h"
#include "harness/target.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zq::fuzz {
namespace {

constexpr std::size_t two_mib = 2 << 20;

// Fills up with zero bytes behind the content, so a sample keeps its header at the start. Content
// longer than size would be cut.
std::string padded(std::string_view content, std::size_t size) {
    std::string bytes(content);
    bytes.resize(size);
    return bytes;
}

TEST(large_inputs, a_file_as_large_as_the_confinement_allows_is_written_and_a_larger_one_is_not) {
    const started_program program;
    EXPECT_TRUE(program.write_input("largest", std::string(confinement::max_file_size, 'x')));
    EXPECT_EQ(std::filesystem::file_size(program.place.dir.path("largest")), confinement::max_file_size);
    // One byte more is refused before anything is written, so not even an empty or partial file
    // remains.
    EXPECT_FALSE(program.write_input("larger", std::string(confinement::max_file_size + 1, 'x')));
    EXPECT_FALSE(std::filesystem::exists(program.place.dir.path("larger")));
}

// An exception that escapes a run is what the fuzzer reports as a crash.
TEST(large_inputs, the_targets_that_write_their_input_skip_one_too_large_for_a_file) {
    // The runs are called directly below, so the samples are built here first.
    build_all_samples();
    // The state input keeps a valid first line, so its run gets past the search for the sample and
    // reaches the oversized state.
    const struct {
        std::string_view target;
        std::string input;
    } cases[] = {
        {"elf", padded(sample_content("elf32"), two_mib)},
        {"pe", padded(sample_content("library.dll"), two_mib)},
        {"mz", padded(sample_content("dos.exe"), confinement::max_file_size + 1)},
        {"class", padded(sample_content("Shape.class"), two_mib)},
        {"state", "elf32\n" + padded(sample_content("elf32"), two_mib)},
        {"configuration", std::string(two_mib, '\0')},
        {"project", std::string(two_mib, '\0')},
        {"info", std::string(two_mib, '\n')},
        {"text", std::string(two_mib, 'x')},
    };
    for (const auto& [name, input] : cases)
        EXPECT_NO_THROW(find_target(name)->run(input)) << name;
}

} // namespace
} // namespace zq::fuzz
