"""A full-screen program on a pseudo-terminal, with a stopwatch."""

import ctypes
import os
import re
import select
import shutil
import signal
import termios
import time
from pathlib import Path

from .programs import Usage, build
from .screen import Screen

TERMINAL = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
READ_SIZE = 1 << 16
POLL_SECONDS = 0.01


class Session:
    """Use it in a `with` statement, at whose end the program is killed. The stopwatch runs from the program's start."""

    def __init__(self, *command, columns=80, rows=25):
        self.screen = Screen(columns, rows)
        self.bytes_received = 0
        self.master, self.slave = os.openpty()
        termios.tcsetwinsize(self.master, (rows, columns))
        on_terminal = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(self.slave), os.O_RDWR, 0),
                       (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.started, self.cpu_at_start = time.perf_counter(), 0
        self.pid = os.posix_spawnp(command[0], command, os.environ | TERMINAL, file_actions=on_terminal, setsid=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.master)
        os.close(self.slave)

    def restart_stopwatch(self):
        self.started, self.cpu_at_start = time.perf_counter(), self._cpu_seconds()

    def send(self, *keys):
        """Takes text and the values of harness.keys."""
        os.write(self.master, "".join(keys).encode())

    def wait_for(self, wanted, timeout=120):
        """Waits until the screen shows a text or matches a compiled pattern, and answers the stopwatch's reading."""
        pattern = wanted if isinstance(wanted, re.Pattern) else re.compile(re.escape(wanted))
        arrived = time.perf_counter()
        deadline = arrived + timeout
        while not pattern.search(self.screen.text()):
            arrived = self._receive(deadline)
            if arrived is None:
                raise TimeoutError(f"{wanted!r} did not appear:\n{self.screen.text()}")
        return self._usage(arrived)

    def wait(self, seconds):
        """Lets the program run, and answers the stopwatch's reading."""
        deadline = time.perf_counter() + seconds
        while self._receive(deadline):
            pass
        return self._usage(time.perf_counter())

    def wait_until_ended(self):
        """For a program that has been told to quit. Answers the stopwatch's reading at its end."""
        while not os.waitid(os.P_PID, self.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT):
            self._receive(time.perf_counter() + POLL_SECONDS)
        return time.perf_counter() - self.started

    def read_calls(self):
        """How many system calls for reading the program has made so far, those for keys included."""
        return self._process_figure("io", "syscr")

    def _receive(self, deadline):
        """Answers when the output arrived, so that our own time for parsing it is not counted."""
        remaining = deadline - time.perf_counter()
        if remaining <= 0 or not select.select([self.master], [], [], remaining)[0]:
            return None
        arrived = time.perf_counter()
        data = os.read(self.master, READ_SIZE)
        self.bytes_received += len(data)
        self.screen.feed(data)
        return arrived

    def _usage(self, now):
        return Usage(now - self.started, self._cpu_seconds() - self.cpu_at_start,
                     self._process_figure("status", "VmHWM") * 1024)

    def _cpu_seconds(self):
        clock = ctypes.c_int()
        ctypes.CDLL(None).clock_getcpuclockid(self.pid, ctypes.byref(clock))
        return time.clock_gettime(clock.value)

    def _process_figure(self, file, name):
        return int(re.search(rf"{name}:\s*(\d+)", Path(f"/proc/{self.pid}/{file}").read_text())[1])


def zq(*arguments, address_space=None, **size):
    """Starts a copy of zq in the scratch directory, so that it has the built-in settings, with at most
    `address_space` bytes of address space if that is given."""
    program = Path("zq").absolute()
    if not program.exists():
        shutil.copy(build("zq"), program)
    limit = ("prlimit", f"--as={address_space}") if address_space else ()
    return Session(*limit, program, *arguments, **size)
