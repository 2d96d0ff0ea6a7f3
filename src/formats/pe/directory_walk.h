#pragma once
// Walking a data directory whose pointers may lead anywhere, also thousands of times to one place.

#include "core/streams/byte_reader.h"
#include "formats/common/work_allowance.h"
#include "formats/pe/pe_headers.h"

namespace zq {

// What every parsed directory begins with.
struct pe_directory_status {
    std::optional<file_offset> offset; // nothing when the directory itself is not in the file
    bool corrupted = false;            // the walk ended early; what it had found is kept
};

class corrupted_directory : public zq_exception {
public:
    const char* text() const noexcept override { return "corrupted directory"; }
};

// Honest entries and names take room in the file, so a walk that yields several times the file's size is going in
// circles. That, more entries than any linker writes, and an rva outside the file throw corrupted_directory.
class directory_walk {
public:
    directory_walk(zq_streamfile& file, const pe_headers& headers);

    const pe_headers& headers() const { return *headers_; }
    byte_reader at_rva(std::uint32_t rva) const;
    // Ended by a NUL.
    std::string read_name(byte_reader in);
    // Counts one entry of the result, which holds that much text besides what read_name() has counted.
    void count_entry(std::size_t text_length = 0);

private:
    void spend(std::uint64_t amount);

    zq_streamfile* file_;
    const pe_headers* headers_;
    work_allowance allowance_;
    std::size_t entry_count_ = 0;
};

// Fills a Directory through `read(walk, reader at the directory, directory)`. Nothing when the image has no such one.
template <class Directory, class Read>
std::optional<Directory> walk_directory(zq_streamfile& file, const pe_headers& headers, pe_directory_index index,
                                        Read read) {
    if (!headers.directory(index).is_present())
        return std::nullopt;
    Directory directory;
    directory_walk walk(file, headers);
    try {
        const byte_reader in = walk.at_rva(headers.directory(index).rva);
        directory.offset = in.position();
        read(walk, in, directory);
    } catch (const corrupted_directory&) {
        directory.corrupted = true;
    } catch (const truncated_data&) {
        directory.corrupted = true;
    }
    return directory;
}

} // namespace zq
