"""The file dialog on a very large directory."""

import contextlib
from pathlib import Path

from harness import Row, benchmark, best_of, keys, run, zq

FILES = 50_000


@benchmark
def listing_a_large_directory():
    folder = Path("many")
    folder.mkdir()
    for number in range(FILES):
        (folder / f"file_{number:05}.txt").touch()

    def ours():
        with contextlib.chdir(folder), zq() as session:
            session.wait_for("appname = ")
            session.restart_stopwatch()
            session.send(keys.F3)
            return session.wait_for("file_00000.txt")

    ls = best_of(lambda: run("ls", "-l", folder, env={"LC_ALL": "C"}), 5)
    yield Row("list 50,000 files", best_of(ours, 5).seconds, ls.seconds, "ls -l", at_most=3)
