"""The x86 disassembler on the code of the 32-bit C library."""

import json
import subprocess

from harness import COUNT, Row, benchmark, build, run

LIBC = "/usr/lib32/libc.so.6"


@benchmark
def decoding():
    run("objcopy", "-O", "binary", "--only-section=.text", LIBC, "text")
    report = json.loads(subprocess.check_output([build("bench_x86_decoding"), "--benchmark_format=json", "text"]))
    rate = {result["name"]: result["items_per_second"] for result in report["benchmarks"]}

    yield Row("x86: instructions decoded per second", rate["ours/decode"], rate["zydis/decode"], "Zydis",
              unit=COUNT, at_least=2)
    yield Row("x86: decoded and formatted per second", rate["ours/format"], rate["zydis/format"], "Zydis",
              unit=COUNT, at_least=1)
