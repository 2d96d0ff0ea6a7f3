/*
 * Makes and removes scratch folders, and reads and writes files whole, in binary so that bytes
 * pass unchanged. The methods of `scratch_dir` turn a name into a path in the folder and leave the
 * rest to the free functions.
 */
#include "support/files.h"

#include "core/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zq::test {

scratch_dir::scratch_dir() : path_(std::filesystem::canonical(std::filesystem::temp_directory_path()) / "zq-XXXXXX") {
    // Replaces the six X in place, so `path_` holds the real name from here on.
    if (!::mkdtemp(path_.data()))
        throw std::runtime_error("cannot make " + path_);
}

scratch_dir::~scratch_dir() {
    // With an error code `remove_all` reports failures there instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string scratch_dir::path(std::string_view name) const {
    return std::filesystem::path(path_) / name;
}

std::string scratch_dir::write(std::string_view name, std::string_view content) const {
    write_file(path(name), content);
    return path(name);
}

std::string scratch_dir::read(std::string_view name) const {
    return read_file(path(name));
}

std::vector<std::string> scratch_dir::names(std::string_view folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path(folder)))
        names.push_back(entry.path().filename());
    // The directory comes in no particular order.
    std::ranges::sort(names);
    return names;
}

std::string read_file(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    // An empty file sets the fail bit of `content`, which does no harm: its string is still empty.
    content << file.rdbuf();
    return std::move(content).str();
}

void write_file(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary);
    // Without the flush, an error could first show up in the stream's destructor, which would
    // swallow it.
    if (!(file << content << std::flush))
        throw std::runtime_error("cannot write " + path);
}

byte_vector from_hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    byte_vector bytes;
    for (std::size_t i = 0; i < packed.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(parse_digits(packed.substr(i, 2), hex_base).value()));
    return bytes;
}

byte_vector random_bytes(std::size_t size, unsigned seed) {
    byte_vector bytes(size);
    // Each 32-bit number of the generator is cut to its low byte.
    std::ranges::generate(bytes, std::mt19937(seed));
    return bytes;
}

} // namespace zq::test
