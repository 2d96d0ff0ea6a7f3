/*
 * Stands between the program and the system's file calls and makes one of them fail on request. A
 * `disk_fault` arms a countdown, the wrappers of calls that change files use it up, and the call
 * that finds it at zero fails and disarms it. The countdown belongs to the whole process, so a
 * second `disk_fault` would replace that of the first.
 */
#include "support/disk_faults.h"

#include <cerrno>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace zq::test {
namespace {

std::optional<std::size_t> calls_before_fault;
bool fault_happened = false;
bool rest_of_write_fails = false;
std::set<int> written_files; // while a fault is waiting
std::size_t read_count = 0;

// Asking uses up a count, so a wrapper asks once per counted call. Armed with 2, it answers false,
// false, then true, and false from then on.
bool fault_is_due() {
    if (!calls_before_fault || (*calls_before_fault)-- > 0)
        return false;
    calls_before_fault.reset();
    fault_happened = true;
    return true;
}

int fail() {
    errno = ENOSPC;
    return -1;
}

// Closing can lose something only from a file that was written to and has a name.
bool closing_matters(int file) {
    struct stat status {};
    // Erasing comes first, so that the number is forgotten even if the file has no name any more:
    // the system hands out closed numbers again.
    return written_files.erase(file) > 0 && fstat(file, &status) == 0 && status.st_nlink > 0;
}

} // namespace

disk_fault::disk_fault(std::size_t failing_call) {
    calls_before_fault = failing_call;
    fault_happened = false;
    written_files.clear();
}

disk_fault::~disk_fault() {
    calls_before_fault.reset();
}

bool disk_fault::happened() const {
    return fault_happened;
}

std::size_t disk_read_count() {
    return read_count;
}

// The names are the linker's: see --wrap in its manual.
extern "C" {

ssize_t __real_pread(int file, void* buffer, size_t size, off_t offset);
ssize_t __real_pwrite(int file, const void* data, size_t size, off_t offset);
int __real_ftruncate(int file, off_t size);
int __real_fsync(int file);
int __real_close(int file);
int __real_rename(const char* from, const char* to);
int __real_renameat(int from_folder, const char* from, int to_folder, const char* to);

ssize_t __wrap_pread(int file, void* buffer, size_t size, off_t offset) {
    ++read_count;
    return __real_pread(file, buffer, size, offset);
}

// As on a real disk, a write first comes up short, and the next one gets the error.
ssize_t __wrap_pwrite(int file, const void* data, size_t size, off_t offset) {
    if (rest_of_write_fails) {
        rest_of_write_fails = false;
        return fail();
    }
    if (calls_before_fault)
        written_files.insert(file);
    if (!fault_is_due())
        return __real_pwrite(file, data, size, offset);
    // Of 10 bytes, 5 are stored and reported, and the next write fails. A single byte has no half
    // to store, so that write fails at once.
    rest_of_write_fails = size > 1;
    return rest_of_write_fails ? __real_pwrite(file, data, size / 2, offset) : fail();
}

int __wrap_ftruncate(int file, off_t size) {
    return fault_is_due() ? fail() : __real_ftruncate(file, size);
}

int __wrap_fsync(int file) {
    return fault_is_due() ? fail() : __real_fsync(file);
}

int __wrap_close(int file) {
    // The order matters: a close that can lose nothing must not use up a count.
    const bool fails = calls_before_fault && closing_matters(file) && fault_is_due();
    // The file is really closed even when failure is reported, so no descriptor leaks. `fail`
    // comes afterwards, so that this call cannot change its errno.
    const int result = __real_close(file);
    return fails ? fail() : result;
}

int __wrap_rename(const char* from, const char* to) {
    return fault_is_due() ? fail() : __real_rename(from, to);
}

int __wrap_renameat(int from_folder, const char* from, int to_folder, const char* to) {
    return fault_is_due() ? fail() : __real_renameat(from_folder, from, to_folder, to);
}
}

} // namespace zq::test
