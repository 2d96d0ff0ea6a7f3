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
#include <unistd.h>

// The C library's own declaration of this call, in <sys/pidfd.h>, lacks C linkage in C++.
extern "C" int pidfd_send_signal(int process, int signal, siginfo_t* info, unsigned int flags) noexcept;

namespace zq {
namespace {

// The living members that one round remembers. A session with more is listed again until fewer are left.
constexpr std::size_t max_members = 1024;
// The fields of /proc/ID/stat up to the session, the command's name included, fit in this.
constexpr std::size_t stat_start_size = 512;
constexpr std::size_t listing_size = 8192;
constexpr char zombie = 'Z';
constexpr char dead = 'X';

struct process_facts {
    char state = 0;
    int session = 0;
};

// The number that the whole name is; 0 for a name that is none.
int process_id(std::string_view name) {
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc{} && end == name.data() + name.size() ? id : 0;
}

// The fields are "ID (NAME) STATE PARENT GROUP SESSION ...", and the name may hold blanks and parentheses of its own,
// but no field after it holds a parenthesis.
bool read_facts(int process_folder, process_facts& facts) {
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
    facts.state = text.front();
    for (std::size_t field = 0; field < fields_before_session; ++field) {
        const std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return false;
        text.remove_prefix(blank + 1);
    }
    return std::from_chars(text.data(), text.data() + text.size(), facts.session).ec == std::errc{};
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

// Kills every member that /proc lists and answers those that still lived, or false without /proc. A process is
// signalled through its own folder, so that a number that another process took meanwhile is never hit.
bool kill_listed_members(int session, member_list& living) {
    const descriptor proc(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.is_open())
        return false;
    std::array<char, listing_size> listing;
    for (;;) {
        const ssize_t count = getdents64(proc.number(), listing.data(), listing.size());
        if (count <= 0)
            return true;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(listing.data() + at);
            at += entry->d_reclen;
            const int process = process_id(entry->d_name);
            if (process <= 0)
                continue;
            const descriptor folder(openat(proc.number(), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            process_facts facts;
            if (!folder.is_open() || !read_facts(folder.number(), facts) || facts.session != session)
                continue;
            // A zombie whose first thread ended may still have others running.
            if (pidfd_send_signal(folder.number(), SIGKILL, nullptr, 0) != 0 && errno == ENOSYS)
                kill(process, SIGKILL);
            if (facts.state != zombie && facts.state != dead)
                living.add(process);
        }
    }
}

} // namespace

void kill_session(int session) {
    if (session <= 0)
        return;
    kill(-session, SIGKILL);
    // A member may have started another between the listing and its end; a round that finds only the members of
    // the round before has left nobody out.
    std::array<member_list, 2> rounds;
    for (int round = 0; round < session_kill_rounds; ++round) {
        member_list& living = rounds[round % 2];
        living.clear();
        if (!kill_listed_members(session, living) || living.within(rounds[(round + 1) % 2]))
            return;
    }
}

} // namespace zq
