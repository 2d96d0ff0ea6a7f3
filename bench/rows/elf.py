"""The analysis of a large ELF library, from the program's start."""

from harness import Row, benchmark, best_of, keys, run, zq

LIBC = "/usr/lib32/libc.so.6"


@benchmark
def analysing_libc():
    def ours():
        with zq(LIBC, columns=120) as session:
            session.wait_for("00000000")
            session.send(keys.alt("1"))  # the log
            return session.wait_for("analyser finished")

    yield Row("elf: analyse the 32-bit libc", best_of(ours).seconds,
              best_of(lambda: run("objdump", "-d", LIBC)).seconds, "objdump -d", at_most=1.5)
