"""Opening a binary file and drawing its hex view."""

import os
from pathlib import Path

from harness import BYTES, COUNT, Row, benchmark, best_of, keys, zq

KIB, GIB = 1 << 10, 1 << 30
LINE_LENGTH = 16


@benchmark
def open_and_jump_to_the_end():
    def measure(size):
        name = f"sparse-{size}"
        with open(name, "wb") as file:
            file.truncate(size)

        def once():
            with zq(name) as session:
                session.wait_for("00000000 00")
                session.send(keys.ctrl(keys.PGDN))
                return session.wait_for(f"view {size - LINE_LENGTH:x}h")

        return best_of(once, 20)

    huge, small = measure(3 * GIB), measure(3 * KIB)
    yield Row("open 3 GiB, jump to the end", huge.seconds, small.seconds, "3 KiB", at_most=1.5)
    yield Row("open 3 GiB: memory", huge.peak_memory, small.peak_memory, "3 KiB", unit=BYTES, at_most=1.5)


@benchmark
def read_calls_for_a_screen():
    Path("random").write_bytes(os.urandom(1024 * KIB))
    with zq("random", rows=60) as session:
        session.wait_for("view 0h")
        for mode, setup in ("view", ""), ("edit", keys.F4 + "0000" + keys.HOME):
            session.send(keys.ctrl(keys.PGUP), setup)
            session.wait_for(f"{mode} 0h")
            before = session.read_calls()
            session.send(keys.ctrl(keys.PGDN))
            session.wait_for(f"{mode} ffff0h")
            yield Row(f"hex screen: read calls in {mode} mode", session.read_calls() - before, unit=COUNT, at_most=5)
