#pragma once
// Ending every process of a session that we started, whatever process group each of them has moved to.

#include <chrono>

namespace zq {

// A session that keeps making new members is chased for no longer than this: the longest that ending it may take.
constexpr std::chrono::milliseconds session_kill_patience{2000};

// Kills the members of `session` with SIGKILL, including those that they start meanwhile, and answers once a listing
// finds no member that the listing before didn't, or `session_kill_patience` is over; the dying may not be gone yet.
// Without /proc only the session's first process group is reached. The session's first process must be ours and not yet
// waited for, so that its id can't name another session. Safe in a signal handler and when memory has run out: it makes
// nothing but system calls.
void kill_session(int session);

} // namespace zq
