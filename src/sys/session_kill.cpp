#include "sys/session_kill.h"

#include "sys/descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <span>
#include <string_view>
#include <system_error>
#include <time.h>
#include <unistd.h>

// The C library's own declaration of this call, in <sys/pidfd.h>, lacks C linkage in C++.
extern "C" int pidfd_send_signal(int process, int signal, siginfo_t* info, unsigned int flags) noexcept;

namespace zq {
namespace {

// The members, living or not, that one round remembers. A session with more is listed again until fewer are left or
// the patience is over.
constexpr std::size_t max_members = 1024;
// The fields of /proc/ID/stat up to the session, the command's name included, fit in this.
constexpr std::size_t stat_start_size = 512;
constexpr std::size_t listing_size = 8192;
// The shortest entry of a listing: its fixed fields and a one-digit name with its end, aligned to 8 bytes.
constexpr std::size_t shortest_entry = 24;
constexpr std::size_t most_entries = listing_size / shortest_entry;

// The number that the whole name is; 0 for a name that is none.
int process_id(std::string_view name) {
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc{} && end == name.data() + name.size() ? id : 0;
}

// The session of a process. The fields are "ID (NAME) STATE PARENT GROUP SESSION ...", and the name may hold blanks and
// parentheses of its own, but no field after it holds a parenthesis.
bool read_session(int process_folder, int& session) {
    const descriptor stat(openat(process_folder, "stat", O_RDONLY | O_CLOEXEC));
    std::array<char, stat_start_size> buffer;
    const ssize_t count = stat.is_open() ? read(stat.number(), buffer.data(), buffer.size()) : -1;
    if (count <= 0)
        return false;
    std::string_view text(buffer.data(), static_cast<std::size_t>(count));
    constexpr std::string_view after_name = ") ";
    constexpr std::size_t fields_before_session = 3; // state, parent, group
    const std::size_t name_end = text.rfind(after_name);
    if (name_end == std::string_view::npos || name_end + after_name.size() == text.size())
        return false;
    text.remove_prefix(name_end + after_name.size());
    for (std::size_t field = 0; field < fields_before_session; ++field) {
        const std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return false;
        text.remove_prefix(blank + 1);
    }
    return std::from_chars(text.data(), text.data() + text.size(), session).ec == std::errc{};
}

class member_list {
public:
    void clear() {
        count_ = 0;
        overflowed_ = false;
    }
    void add(int process) {
        if (count_ < ids_.size())
            ids_[count_++] = process;
        else
            overflowed_ = true;
    }
    // Whether every member of this list is in `earlier`, as far as both could hold them.
    bool within(const member_list& earlier) const {
        if (overflowed_)
            return false;
        return std::ranges::all_of(members(), [&](int id) { return std::ranges::count(earlier.members(), id) != 0; });
    }

private:
    std::span<const int> members() const { return std::span(ids_).first(count_); }

    std::array<int, max_members> ids_{};
    std::size_t count_ = 0;
    bool overflowed_ = false;
};

// Kills one process if it is a member, and remembers it, living or not: one that forked and ended before we came may
// have a child that the listing is too old to hold, and only its id tells the next round that there is more to do. A
// process is signalled through its own folder, so that a number that another process took meanwhile is never hit.
void kill_if_member(int proc, const char* name, int session, member_list& found) {
    const int process = process_id(name);
    if (process <= 0)
        return;
    const descriptor folder(openat(proc, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int its_session = 0;
    if (!folder.is_open() || !read_session(folder.number(), its_session) || its_session != session)
        return;
    // A zombie whose first thread ended may still have others running.
    if (pidfd_send_signal(folder.number(), SIGKILL, nullptr, 0) != 0 && errno == ENOSYS)
        kill(process, SIGKILL);
    found.add(process);
}

// Kills every member that /proc lists and answers them, or false without /proc. The listing ends with the newest
// processes, and a process born after a part of it was read comes only in the next round; so each part is visited
// from its newest entry, which reaches a member that keeps starting another and ending while it is still there.
bool kill_listed_members(int session, member_list& found) {
    const descriptor proc(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.is_open())
        return false;
    std::array<char, listing_size> listing;
    std::array<const dirent64*, most_entries> entries;
    for (;;) {
        const ssize_t count = getdents64(proc.number(), listing.data(), listing.size());
        if (count <= 0)
            return true;
        std::size_t listed = 0;
        for (ssize_t at = 0; at < count && listed < entries.size();) {
            entries[listed] = reinterpret_cast<const dirent64*>(listing.data() + at);
            at += entries[listed++]->d_reclen;
        }
        while (listed > 0)
            kill_if_member(proc.number(), entries[--listed]->d_name, session, found);
    }
}

// The monotonic clock, which a signal handler may read.
std::chrono::nanoseconds now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

void kill_session(int session) {
    if (session <= 0)
        return;
    kill(-session, SIGKILL);
    // A member may have started another after the listing was read; a round that finds only the members of the round
    // before has left nobody out, for a member that was killed can't start one.
    const std::chrono::nanoseconds deadline = now() + session_kill_patience;
    std::array<member_list, 2> rounds;
    for (std::size_t round = 0;; ++round) {
        member_list& found = rounds[round % 2];
        found.clear();
        if (!kill_listed_members(session, found) || found.within(rounds[(round + 1) % 2]) || now() >= deadline)
            return;
    }
}

} // namespace zq
