"""Building our programs, and measuring programs that need no terminal."""

import functools
import os
import subprocess
import time
from dataclasses import astuple, dataclass
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
BUILD = CHECKOUT / "build/release"


@dataclass
class Usage:
    seconds: float
    cpu_seconds: float
    peak_memory: int


@functools.cache
def build(target):
    """Builds "zq", or "bench_NAME" from bench/programs/NAME.cpp, and answers its path."""
    result = subprocess.run(["cmake", "--build", BUILD, "--target", target], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(result.stdout + result.stderr)
    return BUILD / target if target == "zq" else BUILD / "bench" / target


def run(*command, env=None):
    """Runs a command to its end. Its peak memory never reads lower than that of this interpreter, which starts it."""
    # The output goes to a file, because some programs skip their work when they see /dev/null.
    with open("peer-output", "wb") as output:
        started = time.perf_counter()
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, env=os.environ | (env or {}))
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, command)
    return Usage(seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024)


def best_of(measure, runs=3):
    """The lowest of each figure over several runs: other work on the machine only ever adds to them."""
    return Usage(*map(min, zip(*(astuple(measure()) for _ in range(runs)))))
