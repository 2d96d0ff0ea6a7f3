"""The hex view costs the same whatever the size of the file."""

from harness import BYTES, COUNT, Row, benchmark, best_of, keys, zq

END_MARK = b"the end!"


def sparse_file(name, size):
    with open(name, "wb") as file:
        file.seek(size - len(END_MARK))
        file.write(END_MARK)
    return name


@benchmark
def opening_a_huge_file():
    def open_and_jump(name):
        with zq(name) as session:
            session.wait_for("00000010")
            session.send(keys.ctrl(keys.PGDN))
            return session.wait_for(END_MARK.decode())

    huge_file, small_file = sparse_file("huge", 3 << 30), sparse_file("small", 3 << 10)
    huge, small = (best_of(lambda: open_and_jump(name), 20) for name in (huge_file, small_file))
    yield Row("open 3 GiB, jump to the end", huge.seconds, small.seconds, "for 3 KiB", at_most=1.5)
    yield Row("open 3 GiB, jump to the end: memory", huge.peak_memory, small.peak_memory, "for 3 KiB", BYTES,
              at_most=1.5)


@benchmark
def reads_for_a_screen():
    for mode, keys_to_enter_it, label in (("view", "", "4edit"), ("edit", keys.F4 + "12", "4view")):
        with zq(sparse_file("data", 1 << 20), columns=200, rows=60) as session:
            session.wait_for("00000010")
            session.send(keys_to_enter_it)
            session.wait_for(label)
            before = session.read_calls()
            session.send(keys.ctrl(keys.PGDN))
            session.wait_for(END_MARK.decode())
            yield Row(f"read calls for a key and a hex screen, {mode} mode", session.read_calls() - before, unit=COUNT,
                      at_most=5)
