/*
 * Checks the symbolic trace that srt_x86_trace() makes of short x86 snippets, each assembled into
 * a sample image. trace() runs one snippet from code_start and returns its rows, where an
 * instruction may span several rows, one for each changed place. last_changes() folds the rows of
 * the final instruction into one string, so a table row can set code against its whole effect. The
 * other tests cover where a trace ends, what it throws, how long its expressions grow and which
 * analysers it accepts.
 */
#include "analyser/srt/trace.h"

#include "analyser/sample_image.h"
#include "analyser/srt/sym_int.h"
#include "core/exception.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

std::vector<trace_row> trace(std::string_view code) {
    return srt_x86_trace(*make<flat_analyser>(image_of(code)), at(code_start));
}

// The changes of the last instruction, as "place=value; ...".
std::string last_changes(std::string_view code) {
    std::string text;
    // A row that names an instruction starts the text afresh, and a row without one is appended to
    // it. What remains after the loop therefore belongs to the last instruction alone.
    for (const trace_row& row : trace(code))
        text = (row.instruction.empty() ? text + "; " : "") + row.place + '=' + row.value;
    return text;
}

TEST(register_trace, lists_what_each_instruction_changes) {
    // Constants are folded, so the results can be worked out by hand. A shift count is taken
    // modulo 32: cl = 35 shifts 3 left by 3 to 24, and the shr leaves 12. After mul, 35 divided by
    // 6 gives eax=5 and edx=5.
    const std::pair<const char*, const char*> cases[]{
        {"mov eax, 5\n add eax, 3", "eax=8; zero=false; signed=false; carry=false"},
        {"mov eax, -1\n add eax, 1", "eax=0; zero=true; signed=false; carry=true"},
        {"mov al, 0xff\n add al, 0x81", "eax=0x180; zero=false; signed=true; carry=true"},
        {"add ax, bx", "eax=ieax+iebx; zero=ieax+iebx&0xffff==0; signed=ieax+iebx&0x8000!=0; "
                       "carry=ieax+iebx&0x10000!=0"},
        {"add ebx, ecx\n sub eax, ebx", "eax=ieax-(iebx+iecx); zero=ieax-(iebx+iecx)==0; "
                                        "signed=ieax-(iebx+iecx)&0x80000000!=0; carry=ieax<iebx+iecx"},
        {"mov ecx, 1\n cmp ecx, 2", "zero=false; signed=true; carry=true"},
        {"mov ecx, 6\n test ecx, 1", "zero=true; signed=false"},
        {"xor eax, eax", "eax=0; zero=true; signed=false; carry=false; overflow=false"},
        {"mov edx, 12\n or edx, 5\n and edx, 7\n inc edx\n inc edx\n dec edx", "edx=6; zero=false; signed=false"},
        {"mov eax, 7\n mov ecx, 5\n mul ecx\n inc ecx\n div ecx", "eax=5; edx=5; zero=false; signed=false"},
        {"mov cl, 35\n mov eax, 3\n shl eax, cl\n shr eax, 1", "eax=12; zero=false; signed=false"},
        {"push ebx", "esp=iesp-4; le4[iesp-4]=iebx"},
        {"push ebx\n pop ecx", "ecx=le4[iesp-4]; esp=iesp"},
        {"lea eax, [ebx+ecx*2+0x10]", "eax=iecx*2+iebx+0x10"},
        {"mov [ebp-8], si", "le2[iebp-8]=iesi"},
        {"mov bl, [0x80001000]", "ebx=le1[0x80001000]"},
        {"mov ah, ch", "eax=iecx"},
        {"mov dh, bh", "edx=iebx"},
        {"mov sp, di", "esp=iedi"},
    };
    for (const auto& [code, changes] : cases)
        EXPECT_EQ(last_changes(code), changes) << code;
}

TEST(register_trace, ends_after_twenty_instructions_or_at_an_invalid_one) {
    const std::vector<trace_row> rows = trace("times 25 mov eax, 0x1f");
    EXPECT_EQ(rows.size(), 20U);
    EXPECT_EQ(rows[0].instruction, "mov     eax, 1fh");
    // The bytes 0xff, 0xff do not decode, so only the first mov leaves a row.
    EXPECT_EQ(trace("mov eax, 1\n db 0xff, 0xff\n mov eax, 2").size(), 1U);
}

TEST(register_trace, says_what_it_cannot_follow) {
    const std::pair<const char*, std::string_view> cases[]{
        {"inc eax\n jmp $", "unsupported cmd: jmp"},
        {"movsw", "unsupported cmd: movsw"},
        {"shl eax, cl", "shl/shr with non-constant operand not supported"},
        {"push ds", "unknown op type: 3"},
        {"mov cr0, eax", "unknown dest type: 5"},
    };
    for (const auto& [code, message] : cases) {
        try {
            trace(code);
            // Reached only when nothing was thrown; without it such a case would pass unnoticed.
            ADD_FAILURE() << code;
        } catch (const zq_msg_exception& error) {
            EXPECT_EQ(error.text(), message);
        }
    }
}

TEST(register_trace, cuts_expressions_that_grow_with_every_instruction) {
    for (const char* code : {"times 20 add eax, eax", "times 20 add eax, [eax+eax*2]"}) {
        const std::vector<trace_row> rows = trace(code);
        // Twenty adds with four rows each, for eax, zero, signed and carry. It has to be an
        // ASSERT, since back() needs a row.
        ASSERT_EQ(rows.size(), 80U);
        EXPECT_EQ(rows.back().value.size(), max_expression_text);
    }
}

TEST(register_trace, is_only_for_plain_x86_code) {
    EXPECT_TRUE(can_trace(*make<flat_analyser>(image_of("nop"))));
    EXPECT_FALSE(can_trace(*make<flat_analyser>(image_of("nop"), analy_x86_flag::vxd_calls)));
    EXPECT_FALSE(can_trace(*make<flat_analyser>(image_of("nop"), [](Analyser&) { return nullptr; })));
}

} // namespace
} // namespace zq::test
