#pragma once
// Ending every process of a session that we started, whatever process group each of them has moved to.

namespace zq {

// A session that keeps making members that can't be killed is listed no more often than this.
constexpr int session_kill_rounds = 64;

// Kills the members of `session` with SIGKILL, including those that they start meanwhile, and answers once no member
// that it hasn't killed is left; the dying may not be gone yet. Without /proc only the session's first process group
// is reached. The session's first process must be ours and not yet waited for, so that its id can't name another
// session. Safe in a signal handler and when memory has run out: it makes nothing but system calls.
void kill_session(int session);

} // namespace zq
