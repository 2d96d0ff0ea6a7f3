#pragma once
// Scratch folders and whole-file reads and writes. A failure throws, which fails the test.

#include "core/bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

// A fresh folder that is removed, with all in it, at the end.
class scratch_dir {
public:
    scratch_dir();
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;
    ~scratch_dir();

    const std::string& path() const { return path_; }
    std::string path(std::string_view name) const;
    // Writes the file and answers its path.
    std::string write(std::string_view name, std::string_view content) const;
    std::string write(std::string_view name, byte_span content) const { return write(name, text_of(content)); }
    std::string read(std::string_view name) const;
    // Sorted; of the folder itself, or of a folder in it.
    std::vector<std::string> names(std::string_view folder = {}) const;

private:
    std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view content);

// "4d 5a 90" as bytes; blanks are optional.
byte_vector from_hex(std::string_view digits);

// The same bytes for the same seed.
byte_vector random_bytes(std::size_t size, unsigned seed = 1);

} // namespace zq::test
