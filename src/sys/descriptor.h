#pragma once
// An open host file. Every read and write of file content in the program ends up here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zq {

enum class open_for {
    reading,
    reading_no_link, // reading, where a symbolic link is refused (ELOOP) instead of followed
    updating,        // reading and writing an existing file
    creating,        // reading and writing; the file is made or emptied
    keeping,         // reading and writing; the file is made when missing and otherwise left as it is
    creating_anew,   // reading and writing; nothing may have that name yet, not even a link
    naming,          // neither reading nor writing, only holding on to the file; a link is itself the file
    naming_folder,   // the same for a folder, at the end of any links, to find names in
    // updating, where a symbolic link is refused (ELOOP) instead of followed
    updating_no_link,
};

// What a file that is made now may be read and written by: anyone, less the umask.
std::uint32_t sys_new_file_permissions();

// How far a read or write got. A read that merely met the end of the file has no error.
struct transfer {
    std::size_t count = 0;
    int error = 0;
};

// Operations that can fail answer 0 or an errno value.
class descriptor {
public:
    descriptor() = default;
    explicit descriptor(int number) : number_(number) {}
    descriptor(descriptor&& other) noexcept;
    descriptor& operator=(descriptor&& other) noexcept;
    ~descriptor();

    // Never blocks, not even on a FIFO, and never makes a terminal the controlling one.
    [[nodiscard]] int open(const std::string& path, open_for purpose);
    // `name` within the open folder `folder`, unless it is absolute.
    [[nodiscard]] int open(const descriptor& folder, const std::string& name, open_for purpose);
    // Another number for the file that `other` has open, as it is open there.
    [[nodiscard]] int duplicate(const descriptor& other);
    // A nameless file that vanishes when it is closed, in the temporary folder or in `folder`. Only this user may
    // read it.
    [[nodiscard]] int open_temporary();
    [[nodiscard]] int open_temporary(const descriptor& folder);
    // A new file in `folder` that only this user may read, under a name that begins with `prefix` and ends in
    // `unique_length` letters that nobody can guess; the name is answered in `name`. A name that is taken is not
    // touched: another is tried.
    static constexpr std::size_t unique_length = 12; // some 62 bits
    [[nodiscard]] int create_unique(const descriptor& folder, std::string_view prefix, std::string& name);
    [[nodiscard]] int close();

    bool is_open() const { return number_ != none; }
    int number() const { return number_; }
    // False once the file has been removed or renamed, or another has taken its place.
    bool is_found_at(const std::string& path) const;

    transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    [[nodiscard]] transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) const;
    std::uint64_t size() const;
    [[nodiscard]] int resize(std::uint64_t size) const;
    // Waits until what was written is on the disk; delayed write errors show up here.
    [[nodiscard]] int sync() const;
    // Starts writing what was written to the range to the disk, and waits for nothing.
    void start_sync(std::uint64_t offset, std::uint64_t length) const;

private:
    int open_in(int folder, const std::string& name, open_for purpose);
    int open_private(int folder, const std::string& name, int flags);

    static constexpr int none = -1;
    int number_ = none;
};

// Takes the name `name` away from a file that the program made in the open folder `folder`.
void sys_remove_entry(const descriptor& folder, const std::string& name);

} // namespace zq
