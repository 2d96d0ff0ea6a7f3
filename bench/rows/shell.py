"""Starting, and doing nothing."""

import time

from harness import BYTES, PERCENT, Row, Session, benchmark, best_of, zq

IDLE_SECONDS = 5


@benchmark
def start_to_first_screen():
    def ours():
        with zq() as session:
            return session.wait_for("appname = ")

    def vim():
        with Session("vim.tiny", "-u", "NONE") as session:
            return session.wait_for("VIM - Vi IMproved")

    yield Row("start to first screen", best_of(ours, 20).seconds, best_of(vim, 20).seconds, "vim.tiny", at_most=2)


@benchmark
def idling():
    # The clock in the status line must not tick while we listen.
    left_of_minute = 60 - time.time() % 60
    if left_of_minute < IDLE_SECONDS + 3:
        time.sleep(left_of_minute)

    with zq() as session:
        session.wait_for("appname = ")
        session.wait(1)
        received = session.bytes_received
        session.restart_stopwatch()
        usage = session.wait(IDLE_SECONDS)
        yield Row("idle: share of a core", 100 * usage.cpu_seconds / usage.seconds, unit=PERCENT, at_most=1)
        yield Row("idle: sent to the terminal", session.bytes_received - received, unit=BYTES, at_most=0)
