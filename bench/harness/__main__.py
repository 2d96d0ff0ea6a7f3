"""Runs the benchmarks of bench/rows/ and prints their rows as they come."""

import contextlib
import importlib
import re
import sys
import tempfile
import traceback

from .programs import CHECKOUT
from .rows import benchmarks

LINE = "{:<52} {:>12}  {:<30} {:>6}  {:<12} {}"


def main():
    pattern = re.compile(sys.argv[1] if len(sys.argv) > 1 else "")
    for source in sorted((CHECKOUT / "bench/rows").glob("*.py")):
        importlib.import_module(f"rows.{source.stem}")
    chosen = [function for name, function in benchmarks.items() if pattern.search(name)]
    if not chosen:
        sys.exit("No benchmark matches. There are:\n  " + "\n  ".join(benchmarks))

    print(LINE.format("", "zq", "peer", "ratio", "target", ""))
    all_met = True
    for function in chosen:
        with tempfile.TemporaryDirectory(prefix="zq-bench-") as scratch, contextlib.chdir(scratch):
            try:
                for row in function():
                    print(LINE.format(*row.cells()), flush=True)
                    all_met &= row.meets_target()
            except Exception:
                traceback.print_exc()
                all_met = False
    sys.exit(0 if all_met else 1)


main()
