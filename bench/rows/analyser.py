"""Analysing a large DLL and generated images, working in the listing meanwhile, and coming back to it."""

import re
import shutil
import statistics
from pathlib import Path

from harness import BYTES, Row, benchmark, best_of, keys, run, zq

LIBGNAT = "/usr/lib/gcc/i686-w64-mingw32/12-win32/adalib/libgnat-12.dll"
FINISHED = re.compile(r"finished after\s+(\d+) ops")
RUNNING = re.compile(r"analy \(", re.IGNORECASE)  # in the status line
FRAME = 1 / 30
WIDE = {"columns": 160, "rows": 50}

SHOW_LOG = keys.alt("1")
SHOW_FILE = keys.alt("2")

# Each function branches, reads a variable of its own and calls the next one and one far away.
FUNCTION = """
f{n}: push %ebp; mov %esp, %ebp; mov v{n}, %eax; test %eax, %eax; jz 1f
    call f{far}; add $1, %eax
1:  call f{next}; leave; ret
.data; v{n}: .long 1; .text
"""
FUNCTIONS = 25_000


def generate_image(name, functions):
    source = (FUNCTION.format(n=n, next=(n + 1) % functions, far=n * 7919 % functions) for n in range(functions))
    Path("image.s").write_text(".globl f0\n" + "".join(source))
    run("i686-w64-mingw32-as", "-o", "image.o", "image.s")
    run("i686-w64-mingw32-ld", "-s", "-e", "f0", "-o", name, "image.o")
    return name


def analyse(session):
    """Answers the stopwatch's reading at the end of the analysis, and the instructions decoded."""
    session.send(SHOW_LOG)
    return session.wait_for(FINISHED), int(FINISHED.search(session.screen.text())[1])


def time_to_analyse(name):
    with zq(name, **WIDE) as session:
        return analyse(session)[0]


def show_image(session, wanted="entrypoint:"):
    session.wait_for("00000000 4d 5a")
    session.send(keys.F6, keys.END, keys.ENTER)
    return session.wait_for(wanted)


def answer_time(session, key, wanted):
    session.restart_stopwatch()
    session.send(key)
    return session.wait_for(wanted).seconds


def answer_times_while_analysing(name):
    """Jumps between the ends of the listing until the analysis is over."""
    answers = []
    with zq(name, **WIDE) as session:
        show_image(session)
        session.wait_for(RUNNING)
        while RUNNING.search(session.screen.text()):
            for key, section in (keys.PGDN, "<.reloc> @"), (keys.PGUP, "<.text> @"):
                answers.append(answer_time(session, keys.ctrl(key), section))
                session.wait(FRAME / 2)
    return answers


@benchmark
def a_large_dll():
    name = shutil.copy(LIBGNAT, "libgnat.dll")
    ours = best_of(lambda: time_to_analyse(name), 5)
    objdump = best_of(lambda: run("i686-w64-mingw32-objdump", "-d", name), 5)
    yield Row("analyse libgnat-12.dll", ours.seconds, objdump.seconds, "objdump -d", at_most=1.5)

    with zq(name, **WIDE) as session:
        usage, instructions = analyse(session)
        yield Row(f"  memory for each of {instructions:,} instructions", usage.peak_memory / instructions, unit=BYTES,
                  at_most=300)

        session.send(SHOW_FILE)
        show_image(session)
        yield Row("  first opening of the symbol list", answer_time(session, keys.F8, "func │"), at_most=3 * FRAME)

        # Only an analysis that the user has changed is saved.
        session.send(keys.ESC)
        session.wait(0.2)
        session.send("n", "_kept", keys.ENTER)
        session.wait_for("_kept:")
        session.send(keys.F10)
        session.wait_until_ended()

    def load():
        with zq(name, **WIDE) as session:
            return show_image(session, "_kept:")

    yield Row("  load its saved state", best_of(load, 5).seconds, ours.seconds, "analysing", at_most=1)


@benchmark
def generated_images():
    small, large = generate_image("small.exe", FUNCTIONS), generate_image("large.exe", 8 * FUNCTIONS)
    yield Row(f"analyse {8 * FUNCTIONS:,} functions", best_of(lambda: time_to_analyse(large), 5).seconds,
              best_of(lambda: time_to_analyse(small), 5).seconds, "an eighth", at_most=10)

    answers = min((answer_times_while_analysing(large) for _ in range(3)), key=max)
    yield Row("  answer to a key meanwhile, median", statistics.median(answers), at_most=FRAME)
    yield Row("  answer to a key meanwhile, slowest", max(answers), at_most=2 * FRAME)
