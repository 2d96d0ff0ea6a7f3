/*
 * Wraps a file descriptor number in an owner that closes it, and builds opening, temporary files
 * and positioned reads and writes on it. The open functions get a new number first and only then
 * move it into the object, so a failed open leaves the file held before untouched. Reads and
 * writes share one loop that carries on after partial transfers and interruptions. Temporary files
 * are nameless where the file system allows it, and otherwise get a random name that is removed
 * while the file stays open.
 */
#include "sys/descriptor.h"

#include "sys/path.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr mode_t new_file_permissions = 0666; // less the umask
constexpr mode_t private_file_permissions = 0600;
constexpr std::string_view unique_letters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int max_unique_attempts = 100; // names of random letters clash only by a rare chance

int flags_for(open_for purpose) {
    switch (purpose) {
    case open_for::reading: return O_RDONLY;
    case open_for::reading_no_link: return O_RDONLY | O_NOFOLLOW;
    case open_for::updating: return O_RDWR;
    case open_for::updating_no_link: return O_RDWR | O_NOFOLLOW;
    case open_for::creating: return O_RDWR | O_CREAT | O_TRUNC;
    case open_for::keeping: return O_RDWR | O_CREAT;
    case open_for::creating_anew: return O_RDWR | O_CREAT | O_EXCL;
    case open_for::naming: return O_PATH | O_NOFOLLOW;
    case open_for::naming_folder: return O_PATH | O_DIRECTORY;
    }
    // Reached only by a value that is none of the enumerators.
    return O_RDONLY;
}

int error_if(bool failed) {
    return failed ? errno : 0;
}

// Where the kernel has no randomness to give, the clock and the process still make a name that differs from the
// last, and O_EXCL keeps a clash harmless.
std::string unguessable_letters() {
    std::array<std::uint8_t, descriptor::unique_length> noise{};
    // GRND_NONBLOCK makes the call fail instead of waiting for the kernel's pool to fill early
    // after boot. A short answer counts as a failure too, and then all the bytes are made anew
    // below.
    if (::getrandom(noise.data(), noise.size(), GRND_NONBLOCK) != static_cast<ssize_t>(noise.size())) {
        static std::uint64_t calls = 0;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::seed_seq seed{static_cast<std::uint64_t>(now.tv_sec), static_cast<std::uint64_t>(now.tv_nsec),
                           static_cast<std::uint64_t>(::getpid()), ++calls};
        std::mt19937 mixer(seed);
        for (std::uint8_t& each : noise)
            each = static_cast<std::uint8_t>(mixer());
    }
    std::string letters;
    // The remainder picks one of 36 letters: a byte of 200 gives 200 % 36 = 20, which is 'u'.
    for (const std::uint8_t each : noise)
        letters += unique_letters[each % unique_letters.size()];
    return letters;
}

// Calls `step` with the count so far until everything is moved, the file ends or a step fails.
template <class Step> transfer repeat_until_moved(std::size_t size, Step step) {
    transfer result;
    while (result.count < size) {
        const ssize_t moved = step(result.count);
        // The count is unchanged here, so an interrupted step is repeated for the same bytes.
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file and leaves the error at 0; only a negative result has set
        // errno.
        if (moved <= 0) {
            result.error = error_if(moved < 0);
            break;
        }
        result.count += static_cast<std::size_t>(moved);
    }
    return result;
}

} // namespace

std::uint32_t sys_new_file_permissions() {
    // The umask can only be read by setting it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this is 0666 & ~022 = 0644.
    return new_file_permissions & ~mask;
}

descriptor::descriptor(descriptor&& other) noexcept : number_(std::exchange(other.number_, none)) {}

descriptor& descriptor::operator=(descriptor&& other) noexcept {
    // The old number moves into `previous`, which closes it on return. Assigning an object to
    // itself also works: the inner exchange takes the number out, the outer one puts it back, and
    // `previous` gets none.
    const descriptor previous(std::exchange(number_, std::exchange(other.number_, none)));
    return *this;
}

// An error from closing is lost here, so a caller that needs it must call close() first.
descriptor::~descriptor() {
    (void)close();
}

int descriptor::open(const std::string& path, open_for purpose) {
    return open_in(AT_FDCWD, path, purpose);
}

int descriptor::open(const descriptor& folder, const std::string& name, open_for purpose) {
    return open_in(folder.number(), name, purpose);
}

int descriptor::open_in(int folder, const std::string& name, open_for purpose) {
    // c_str() would end at the embedded zero byte, and a different, shorter name would be opened.
    if (name.find('\0') != std::string::npos)
        return EINVAL;
    // The permissions count only where the flags let the call make a file.
    const int number =
        ::openat(folder, name.c_str(), flags_for(purpose) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, new_file_permissions);
    if (number < 0)
        return errno;
    *this = descriptor(number);
    return 0;
}

int descriptor::duplicate(const descriptor& other) {
    // Both numbers share one file offset and one set of status flags, but close-on-exec belongs to
    // the new number alone and is set at once.
    const int number = ::fcntl(other.number(), F_DUPFD_CLOEXEC, 0);
    if (number < 0)
        return errno;
    *this = descriptor(number);
    return 0;
}

int descriptor::open_private(int folder, const std::string& name, int flags) {
    if (name.find('\0') != std::string::npos)
        return EINVAL;
    const int number = ::openat(folder, name.c_str(), flags | O_CLOEXEC | O_NOCTTY, private_file_permissions);
    if (number < 0)
        return errno;
    *this = descriptor(number);
    return 0;
}

int descriptor::open_temporary() {
    descriptor folder;
    if (const int error = folder.open(sys_temporary_folder(), open_for::naming_folder))
        return error;
    return open_temporary(folder);
}

int descriptor::open_temporary(const descriptor& folder) {
    // O_TMPFILE takes a folder rather than a file name, hence ".". Together with it, O_EXCL means
    // that the file can't be given a name later.
    const int error = open_private(folder.number(), ".", O_TMPFILE | O_RDWR | O_EXCL);
    // Some file systems can't make a file without a name; there it has one for a moment.
    if (error != EOPNOTSUPP && error != EISDIR)
        return error;
    std::string name;
    if (const int named_error = create_unique(folder, ".zq-", name))
        return named_error;
    // The content lives on without a name until the last descriptor for it is closed.
    sys_remove_entry(folder, name);
    return 0;
}

int descriptor::create_unique(const descriptor& folder, std::string_view prefix, std::string& name) {
    // Starting with EEXIST lets the loop begin. Any other error ends it at once, and after 100
    // taken names EEXIST itself is the answer.
    int error = EEXIST;
    for (int attempt = 0; attempt < max_unique_attempts && error == EEXIST; ++attempt) {
        std::string candidate = std::string(prefix) + unguessable_letters();
        error = open_private(folder.number(), candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (error == 0)
            name = std::move(candidate);
    }
    return error;
}

int descriptor::close() {
    // The number is forgotten before the result is known, because Linux frees it even when close
    // reports an error, and a second close could hit a file opened since. Closing an object that
    // holds nothing answers 0.
    return error_if(is_open() && ::close(std::exchange(number_, none)) != 0);
}

bool descriptor::is_found_at(const std::string& path) const {
    struct stat opened {};
    struct stat named {};
    // An inode number is unique only within its file system, so the device must match too.
    return fstat(number_, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

transfer descriptor::read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    // Each step names its own position: with 60 of 100 bytes read from offset 1000, the next one
    // asks for 40 bytes at 1060. The descriptor's shared offset is neither used nor moved.
    return repeat_until_moved(buffer.size(), [&](std::size_t done) {
        return ::pread(number_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    });
}

transfer descriptor::write_at(std::uint64_t offset, std::span<const std::uint8_t> data) const {
    transfer result = repeat_until_moved(data.size(), [&](std::size_t done) {
        return ::pwrite(number_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    });
    // The loop takes a step that moved nothing for the end of a file, which is no error for a
    // read, but for a write means that data is missing.
    if (result.count < data.size() && result.error == 0)
        result.error = EIO;
    return result;
}

std::uint64_t descriptor::size() const {
    // This moves the shared offset, which read_at and write_at don't depend on. What can't be
    // sought in, such as a pipe, has size 0.
    const off_t end = ::lseek(number_, 0, SEEK_END); // unlike fstat, also right for a block device
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

int descriptor::resize(std::uint64_t size) const {
    return error_if(::ftruncate(number_, static_cast<off_t>(size)) != 0);
}

int descriptor::sync() const {
    // EINVAL: this file system has nothing to wait for.
    return error_if(::fsync(number_) != 0 && errno != EINVAL);
}

void descriptor::start_sync(std::uint64_t offset, std::uint64_t length) const {
    // Only a hint, which a file system may not take; the sync reports what went wrong.
    static_cast<void>(
        ::sync_file_range(number_, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE));
}

void sys_remove_entry(const descriptor& folder, const std::string& name) {
    ::unlinkat(folder.number(), name.c_str(), 0);
}

} // namespace zq
