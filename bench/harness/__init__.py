"""What the files in bench/rows/ are written with.

A benchmark is a generator function marked with @benchmark. It runs in an empty scratch directory and yields rows:

    @benchmark
    def opening_a_file():
        def ours():
            with zq("sample") as session:
                return session.wait_for("00000000")

        yield Row("open a file", best_of(ours).seconds, best_of(lambda: run("xxd", "sample")).seconds,
                  peer_name="xxd", at_most=2)
"""

from .programs import Usage, best_of, build, run
from .rows import BYTES, COUNT, PERCENT, SECONDS, Row, benchmark
from .session import Session, zq

__all__ = ["BYTES", "COUNT", "PERCENT", "SECONDS", "Row", "Session", "Usage", "benchmark", "best_of", "build", "run",
           "zq"]
