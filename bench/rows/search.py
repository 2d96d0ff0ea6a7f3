"""Searching, replacing and block operations, driven through their dialogs."""

import os
import random
import shlex
import shutil
import string
import subprocess
import sys
from pathlib import Path

from harness import BYTES, Row, Usage, benchmark, best_of, keys, run, zq

MIB = 1 << 20
NEEDLE = "Needle in the hay"
WORD = "needle"
WORD_MATCHES = 250_000
PATTERN_FIELD = 64  # bytes that the search dialog takes as text
DENSE_ADDRESS_SPACE = 600_000_000


def write_random(name, mebibytes, ending=b""):
    generator = random.Random(1)
    with open(name, "wb") as file:
        for _ in range(mebibytes):
            file.write(generator.randbytes(MIB))
        file.write(ending)


def write_words(name, matches, word):
    """32 MiB of short made-up words, with `word` in it `matches` times at about even distances and nowhere else."""
    generator = random.Random(1)
    vocabulary = ["".join(generator.choices(string.ascii_lowercase, k=generator.randint(2, 9))) for _ in range(5000)]
    words = generator.choices([known for known in vocabulary if word not in known], k=MIB // 4)
    filler = "".join(known + generator.choice("      \n") for known in words)
    stretch = 32 * MIB // matches - len(word) - 1
    with open(name, "w") as text:
        for _ in range(matches):
            start = generator.randrange(len(filler) - stretch)
            text.write(filler[start:start + stretch] + " " + word)


def fill_in(session, opening_key, title, *typed):
    """Opens a dialog of the hex view, types into it, and starts the stopwatch as it is accepted."""
    session.wait_for("00000000")
    session.send(opening_key)
    session.wait_for(title)
    session.send(*typed)
    session.wait(0.2)
    session.restart_stopwatch()
    session.send(keys.ENTER)


@benchmark
def byte_search():
    write_random("large", 1024, NEEDLE.encode())

    def ours(*typed):
        with zq("-b", "large") as session:
            fill_in(session, keys.F7, "from ofs", *typed)
            return session.wait_for("selection 40000000h")

    exact = best_of(lambda: ours(NEEDLE), 5)
    grep = best_of(lambda: run("grep", "-acF", NEEDLE, "large", env={"LC_ALL": "C"}), 5)
    yield Row("byte search, 1 GiB", exact.seconds, grep.seconds, "grep -acF", at_most=1)
    # Reading the file and nothing more: what is left to the search itself.
    reading = best_of(lambda: run("dd", "if=large", "of=/dev/null", "bs=1M", "status=none"), 5)
    yield Row("byte search, 1 GiB, against reading it", exact.seconds, reading.seconds, "dd", at_most=1.3)

    any_case = best_of(lambda: ours(NEEDLE.upper(), keys.alt("i")), 5)
    ripgrep = best_of(lambda: run("rg", "-aciF", NEEDLE.upper(), "large"), 5)
    yield Row("byte search, 1 GiB, case-insensitive", any_case.seconds, ripgrep.seconds, "rg -aciF", at_most=1)

    with zq("-b", "large") as session:
        before = session.wait_for("00000000").peak_memory
        fill_in(session, keys.F7, "from ofs", NEEDLE)
        session.wait_for("ESC to cancel")
        session.restart_stopwatch()
        session.send(keys.ESC)
        yield Row("byte search: Esc stops it", session.wait_for("not found").seconds, at_most=0.1)
    yield Row("byte search: memory taken", max(0, exact.peak_memory - before), unit=BYTES, at_most=2 * MIB)


@benchmark
def periodic_search():
    def ours(offset, *typed):
        with zq("-b", "periodic") as session:
            fill_in(session, keys.F7, "from ofs", *typed)
            return session.wait_for(f"selection {offset:x}h")

    # Digits 0 and a c, repeated: each period holds a position at which all of the pattern fits but its second last byte.
    for mebibytes, zeros in ((64, 60), (256, 200)):
        pattern = "0" * zeros + "xc"
        period = b"0" * (zeros + 1) + b"c"
        stretch = period * (mebibytes * MIB // len(period))
        Path("periodic").write_bytes(stretch + pattern.encode())
        offset = len(stretch)
        if len(pattern) <= PATTERN_FIELD:
            typed = (pattern,)
        else:  # too long for the field: made by an expression
            typed = (keys.alt("m"), keys.DOWN, keys.ENTER, keys.alt("e"), f'sprintf("%0{zeros}dxc", 0)')
        found = best_of(lambda: ours(offset, *typed), 5)
        ripgrep = best_of(lambda: run("rg", "-acF", pattern, "periodic"), 5)
        yield Row(f"byte search, {mebibytes} MiB periodic, {len(pattern)}-byte pattern",
                  found.seconds, ripgrep.seconds, "rg -acF", at_most=1.5)


def write_repeated(name, unit, mebibytes):
    Path(name).write_bytes(unit * (mebibytes * MIB // len(unit)))


def search_until_not_found(name, pattern, ignore_case):
    """Types the pattern into the ASCII field and times the search of the whole file."""
    with zq("-b", name) as session:
        fill_in(session, keys.F7, "from ofs", pattern, *((keys.alt("i"),) if ignore_case else ()))
        return session.wait_for("not found")


def ripgrep(name, pattern, ignore_case):
    """ripgrep answers 1 where it finds nothing."""
    command = ("rg", "-aciF" if ignore_case else "-acF", pattern, name)
    try:
        return run(*command)
    except subprocess.CalledProcessError as error:
        if error.returncode != 1:
            raise
        return run("sh", "-c", f"{shlex.join(command)}; test $? -eq 1")


PERIODIC_SHAPES = (
    ("aabb", False),
    ("aa" + "b" * 62, False),
    ("AA" + "B" * 62, True),
    ("ab" * 15 + "ba" + "ab" * 15, False),
)


@benchmark
def search_in_repeated_bytes():
    """256 MiB of `ab` repeated, searched for patterns that it holds nowhere but whose bytes it is full of."""
    write_repeated("ab", b"ab", 256)
    for pattern, ignore_case in PERIODIC_SHAPES:
        ours = best_of(lambda: search_until_not_found("ab", pattern, ignore_case), 5)
        peer = best_of(lambda: ripgrep("ab", pattern, ignore_case), 5)
        shown = pattern if len(pattern) <= 8 else f"{pattern[:6]}…, {len(pattern)} bytes"
        yield Row(f"byte search, 256 MiB ab, {shown}{', any case' if ignore_case else ''}", ours.seconds,
                  peer.seconds, "rg -aciF" if ignore_case else "rg -acF", at_most=1.5)


ALPHABETS = ("ab", "aAbB", "ab01", "abcd", "abcdefgh", "aAbBcC01", string.ascii_letters + string.digits)


def write_shape(name, unit, alphabet, seed):
    """64 MiB of the unit repeated or, where there is none, of random letters of the alphabet."""
    if unit:
        write_repeated(name, unit.encode(), 64)
    else:
        letters = alphabet.encode()
        table = bytes(letters[value % len(letters)] for value in range(256))
        Path(name).write_bytes(random.Random(seed).randbytes(64 * MIB).translate(table))


def random_shape(generator):
    """Mostly a unit of 1 to 8 letters and digits repeated and a pattern cut from it with one byte changed, which it
    doesn't hold; else random letters of a few kinds and a random pattern of them. In any case or not."""
    alphabet = generator.choice(ALPHABETS)
    size = generator.randint(2, PATTERN_FIELD)
    ignore_case = generator.random() < 0.5
    folded = (lambda text: text.lower()) if ignore_case else (lambda text: text)
    if generator.random() < 0.25:
        return "", alphabet, generator.randrange(1 << 32), "".join(generator.choices(alphabet, k=size)), ignore_case
    while True:
        unit = "".join(generator.choices(alphabet, k=generator.randint(1, 8)))
        start = generator.randrange(len(unit))
        pattern = list((unit * (size // len(unit) + 2))[start:start + size])
        pattern[generator.choice((0, size - 1, generator.randrange(size)))] = generator.choice(alphabet + "xyz")
        pattern = "".join(pattern)
        if folded(pattern) not in folded(unit * (2 * (size // len(unit) + 2))):
            return unit, alphabet, 0, pattern, ignore_case


def shown_shape(unit, alphabet, pattern, ignore_case):
    data = f"{unit!r} repeated" if unit else f"random letters of {alphabet!r}"
    return f"{data}, searched for {pattern!r}{' in any case' if ignore_case else ''}"


@benchmark
def search_for_the_worst_shape():
    """Tries random shapes of data on 64 MiB, once each, and measures the worst ones again: the worst of them is the
    row. A random pattern that random data happens to hold is left out."""
    generator = random.Random(int(os.environ.get("ZQ_BENCH_SEED", "1")))
    tried = []
    while len(tried) != int(os.environ.get("ZQ_BENCH_SHAPES", "40")):
        unit, alphabet, seed, pattern, ignore_case = random_shape(generator)
        write_shape("shape", unit, alphabet, seed)
        folded = (lambda data: data.lower()) if ignore_case else (lambda data: data)
        if not unit and folded(pattern.encode()) in folded(Path("shape").read_bytes()):
            continue
        ratio = (search_until_not_found("shape", pattern, ignore_case).seconds /
                 ripgrep("shape", pattern, ignore_case).seconds)
        tried.append((ratio, unit, alphabet, seed, pattern, ignore_case))
    worst = []
    for _, unit, alphabet, seed, pattern, ignore_case in sorted(tried, reverse=True)[:3]:
        write_shape("shape", unit, alphabet, seed)
        ours = best_of(lambda: search_until_not_found("shape", pattern, ignore_case), 5)
        peer = best_of(lambda: ripgrep("shape", pattern, ignore_case), 5)
        worst.append((ours.seconds / peer.seconds, ours.seconds, peer.seconds, unit, alphabet, pattern, ignore_case))
    _, ours, peer, unit, alphabet, pattern, ignore_case = max(worst)
    print("the worst shape:", shown_shape(unit, alphabet, pattern, ignore_case))
    yield Row(f"byte search, the worst of {len(tried)} shapes, 64 MiB", ours, peer,
              "rg -aciF" if ignore_case else "rg -acF", at_most=1.5)


@benchmark
def block_operation():
    Path("zeros").write_bytes(bytes(16 * MIB))

    def ours():
        with zq("-b", "zeros") as session:
            fill_in(session, keys.ctrl("b"), "set each element to", keys.alt("x"), "readbyte(o) ^ 0x5a")
            return session.wait_for("5a 5a 5a")

    python = best_of(lambda: run(sys.executable, "-c", "d=bytes(16<<20);bytes(b^0x5a for b in d)"))
    yield Row("block operation, 16 MiB", best_of(ours).seconds, python.seconds, "python3", at_most=2)

    write_random("random", 16)
    half_line = 8  # the bytes before the dash in the middle of a line of the hex view
    changed = ((byte * 7 + index) & 0xFF for index, byte in enumerate(Path("random").read_bytes()[:half_line]))
    first_line = "00000000 " + " ".join(f"{byte:02x}" for byte in changed) + "-"

    def from_the_file():
        with zq("-b", "random") as session:
            fill_in(session, keys.ctrl("b"), "set each element to", keys.alt("x"), "readbyte(o) * 7 + i")
            return session.wait_for(first_line)

    generator = "d=open('random','rb').read();bytes((b*7+i)&255 for i,b in enumerate(d))"
    python = best_of(lambda: run(sys.executable, "-c", generator))
    yield Row("block operation, 16 MiB, from the file", best_of(from_the_file).seconds, python.seconds,
              "python3 generator", at_most=0.3)


@benchmark
def replace_all():
    def ours(matches, replacement):
        Path("text").write_bytes(b"old".ljust(128) * matches)
        with zq("-b", "text") as session:
            fill_in(session, keys.ctrl("e"), "replace mode", "old", keys.alt("r"), keys.TAB, replacement)
            session.wait_for("replace ?")
            session.restart_stopwatch()
            session.send("a")
            return session.wait_for(f"{matches} replacement(s) made")

    for kind, replacement in (("same size", "new"), ("growing", "newer")):
        half, whole = (best_of(lambda: ours(matches, replacement)).seconds for matches in (100_000, 200_000))
        yield Row(f"replace 200,000 in 24 MiB, {kind}", whole, half, "half of both", at_most=2.4)

    write_words("words", WORD_MATCHES, WORD)
    for kind, replacement in (("same size", "thread"), ("shorter", "pin")):
        sed = best_of(lambda: sed_in_place_on_a_copy("words", WORD, replacement))
        expected = Path("edited").read_bytes()
        replaced = best_of(lambda: replaced_and_saved("words", WORD, replacement, WORD_MATCHES, expected))
        yield Row(f"Replace All and save, 250,000 in 32 MiB, {kind}", replaced.seconds, sed.seconds, "sed -i",
                  at_most=1)


def replace_all_in(name, pattern, replacement, matches, save=True, address_space=None):
    """Opens the file, replaces every match, maybe saves, and answers the usage at the result, with the time until the
    save has ended where it saves, and that of the idle program."""
    with zq("-b", name, address_space=address_space) as session:
        idle = session.wait_for("00000000").peak_memory
        fill_in(session, keys.ctrl("e"), "replace mode", pattern, keys.alt("r"), keys.TAB, replacement)
        session.wait_for("replace ?")
        session.restart_stopwatch()
        session.send("a")
        usage = session.wait_for(f"{matches} replacement(s) made", timeout=600)
        if save:
            # Quitting takes next to nothing once the file is saved, so the end of the program is the save's.
            session.send(keys.ENTER, keys.F2, keys.F10)
            usage.seconds = session.wait_until_ended()
    return usage, idle


def sed_in_place_on_a_copy(original, pattern, replacement):
    shutil.copy(original, "edited")
    return run("sed", "-i", f"s/{pattern}/{replacement}/g", "edited", env={"LC_ALL": "C"})


def replaced_and_saved(original, pattern, replacement, matches, expected, address_space=None):
    """Replace All on a fresh copy, timed until it is saved; the file saved must be what sed made of it. The peak
    memory is taken above the idle program's."""
    shutil.copy(original, "edited")
    usage, idle = replace_all_in("edited", pattern, replacement, matches, address_space=address_space)
    if Path("edited").read_bytes() != expected:
        raise AssertionError(f"replacing {pattern!r} by {replacement!r} saved another file than sed made")
    return Usage(usage.seconds, usage.cpu_seconds, usage.peak_memory - idle)


@benchmark
def growing_replace_all():
    """Random bytes, in which one byte of 256 is an `a` that becomes two bytes."""
    write_random("random", 64)
    matches = Path("random").read_bytes().count(b"a")
    sed = best_of(lambda: sed_in_place_on_a_copy("random", "a", "bb"))
    expected = Path("edited").read_bytes()
    replaced = best_of(lambda: replaced_and_saved("random", "a", "bb", matches, expected))
    yield Row("Replace All and save, random 64 MiB, a by bb", replaced.seconds, sed.seconds, "sed -i", at_most=1)


@benchmark
def dense_replace_all():
    """Every byte is a match, so what each match costs is all there is. The program runs with 600 MB of address
    space, in which it once ran out of memory and lost the edits."""
    for mebibytes, runs in ((16, 3), (64, 2)):
        Path("dense").write_bytes(b"a" * (mebibytes * MIB))
        sed = best_of(lambda: sed_in_place_on_a_copy("dense", "a", "b"), runs)
        expected = Path("edited").read_bytes()
        replaced = best_of(lambda: replaced_and_saved("dense", "a", "b", mebibytes * MIB, expected,
                                                      address_space=DENSE_ADDRESS_SPACE), runs)
        yield Row(f"Replace All and save, every byte of {mebibytes} MiB", replaced.seconds, sed.seconds, "sed -i",
                  at_most=1)
        # 64 MiB for each 16 MiB of the file.
        yield Row(f"… memory above the idle program, {mebibytes} MiB", replaced.peak_memory, unit=BYTES,
                  at_most=4 * mebibytes * MIB)


@benchmark
def growing_replace_in_a_gibibyte():
    """Two matches, at a quarter and at three quarters of 1 GiB: every byte behind the first one moves."""
    generator = random.Random(1)
    with open("large", "wb") as file:
        for mebibyte in range(1024):
            file.write(generator.randbytes(MIB) if mebibyte % 512 != 256 else WORD.encode() + generator.randbytes(MIB))
    behind_first = 1024 * MIB - 256 * MIB
    usage, idle = replace_all_in("large", WORD, "longer " + WORD, 2, save=False)
    yield Row("Replace All, 2 in 1 GiB, growing: memory", usage.peak_memory - idle, behind_first, "the part behind",
              unit=BYTES, at_most=1.2)
