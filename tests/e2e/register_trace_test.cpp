/*
 * Builds a small 32-bit program with nasm and ld, opens its image view and checks what key_alt_q
 * answers: a refusal while the cursor is on the jump, and a table of changes once it has moved
 * past it.
 */
#include "support/app/scenario.h"
#include "support/tools.h"

namespace zq::test {
namespace {

TEST(register_trace, lists_the_changes_from_the_cursor_on_or_says_why_it_cannot) {
    scenario zq{{100, 40}};
    zq.dir.write("a.asm", "global _start\n_start: jmp next\nnext: push ebx\nmov ah, ch\n");
    run_tool({"nasm", "-f", "elf32", "a.asm"}, zq.dir.path());
    run_tool({"ld", "-m", "elf_i386", "a.o"}, zq.dir.path());
    zq.start({"a.out"}).select_mode("elf/image").press(key_alt_q);
    EXPECT_TRUE(zq.box_says("unsupported cmd: jmp"));

    // The short jump takes two bytes, so $+2 is the push behind it.
    zq.press(key_enter).press(key_f5).type("$+2\n").press(key_alt_q);
    EXPECT_TRUE(zq.shows("symbolic register trace (x86)"));
    EXPECT_TRUE(zq.shows("insn           │ register    │ new value"));
    EXPECT_TRUE(zq.shows("push    ebx    │ esp         │ iesp-4"));
    EXPECT_TRUE(zq.shows("               │ le4[iesp-4] │ iebx"));
    EXPECT_TRUE(zq.shows("mov     ah, ch │ eax         │ iecx"));
    EXPECT_TRUE(zq.press(key_esc).lacks("new value"));
}

} // namespace
} // namespace zq::test
