/*
 * Answers questions about processes from what Linux shows under /proc. A process is read into its
 * state, group and session, and one that can't be read or is a zombie counts as not running. The
 * group and session checks go through /proc until they find a match that still runs.
 */
#include "support/processes.h"

#include "sys/session_kill.h"

#include "support/files.h"
#include "support/tools.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zq::test {
namespace {

struct process_status {
    char state = 0;
    int group = 0;
    int session = 0;
};

// The fields after the name, which may hold blanks and parentheses of its own.
std::optional<process_status> status_of(const std::string& folder) {
    try {
        const std::string stat = read_file(folder + "/stat");
        // The name ends at the last ')'. Of "7 (a) b) S 1 7 5" this leaves S, 1, 7 and 5: state,
        // parent, group and session.
        const std::vector<std::string> fields = split_words(stat.substr(stat.rfind(')') + 1));
        return process_status{
            .state = fields.at(0).at(0), .group = std::stoi(fields.at(2)), .session = std::stoi(fields.at(3))};
    } catch (const std::exception&) {
        return std::nullopt; // gone meanwhile
    }
}

bool is_running(const std::optional<process_status>& status) {
    constexpr char zombie = 'Z';
    return status && status->state != zombie;
}

// Whether no running process has `id` in the field that `field` picks.
bool none_running_with(int process_status::*field, int id) {
    // An entry that is no process, such as /proc/uptime, gives no status and is passed over.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::optional<process_status> status = status_of(entry.path());
        if (is_running(status) && *status.*field == id)
            return false;
    }
    return true;
}

} // namespace

bool has_ended(int process) {
    return !is_running(status_of("/proc/" + std::to_string(process)));
}

bool group_has_ended(int group) {
    return none_running_with(&process_status::group, group);
}

bool session_has_ended(int session) {
    return none_running_with(&process_status::session, session);
}

std::vector<int> children_of(int process) {
    // The kernel keeps this list by thread, so it names the children that the main thread started.
    const std::string task = "/proc/" + std::to_string(process) + "/task/" + std::to_string(process);
    std::vector<int> children;
    for (const std::string& word : split_words(read_file(task + "/children")))
        children.push_back(std::stoi(word));
    return children;
}

session_cleanup::~session_cleanup() {
    kill_session(session_);
}

} // namespace zq::test
