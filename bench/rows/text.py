"""The text editor on very large texts."""

from pathlib import Path

from harness import BYTES, Row, benchmark, best_of, keys, run, zq

LINES = 2_000_000
TYPED_KEYS = 300
LAST_WORD = "the_end"

C_LINES = [
    "static int step_{0:07}(struct item *it, int n) {{",
    "    /* Adds up the weights of the items of {0:07}. */",
    "\tfor (int i = 0; i < n; ++i) sum += it[i].w * 2.5;",
    '    if (sum > 0x7fff) puts("too heavy: {0:07}\\n");',
    "    return it->kind == 'k' ? sum : -1; }} // last",
]


def write_text(name, lines):
    with open(name, "w") as text:
        text.writelines(C_LINES[number % len(C_LINES)].format(number) + "\n" for number in range(lines))
        text.write(LAST_WORD)


def open_and_jump_to_end(name):
    def measure():
        with zq("-t", name) as session:
            session.wait_for(" 1:1 ")
            session.send(keys.ctrl(keys.PGDN))
            return session.wait_for(LAST_WORD)

    return best_of(measure)


@benchmark
def opening_large_texts():
    write_text("large.txt", LINES)
    Path("large.c").symlink_to("large.txt")
    Path("line.txt").write_text("word, " * (50_000_000 // 6) + "\n" + LAST_WORD)

    vim = best_of(lambda: run("vim.tiny", "-u", "NONE", "-n", "-es", "-c", "q", "large.txt"))
    plain = open_and_jump_to_end("large.txt")
    yield Row("100 MB text: open, go to end", plain.seconds, vim.seconds, "vim.tiny", at_most=1)
    yield Row("100 MB text: memory", plain.peak_memory, vim.peak_memory, "vim.tiny", unit=BYTES, at_most=1)
    yield Row("100 MB of C, in colour", open_and_jump_to_end("large.c").seconds, vim.seconds, "vim.tiny", at_most=5)
    yield Row("one 50 MB line", open_and_jump_to_end("line.txt").seconds, plain.seconds, "100 MB text", at_most=1)


@benchmark
def typing_into_a_large_text():
    def typing(name):
        with zq("-t", name) as session:
            session.wait_for(" 1:1 ")
            session.restart_stopwatch()
            session.send(("x" * 9 + keys.ENTER) * (TYPED_KEYS // 10), "typed")
            return session.wait_for("typed")

    write_text("large.c", LINES)
    write_text("small.c", 100)
    large, small = (best_of(lambda: typing(name), 7).cpu_seconds for name in ("large.c", "small.c"))
    yield Row("typing at the top of 100 MB", large, small, "100 lines", at_most=1.25)
