/*
 * Runs the x86, Alpha, IA-64, IL and Java adapters over small pieces of code and checks which
 * addresses they explore, which labels they create and how the listing reads. The code comes from
 * an assembler or from hex bytes. It goes through analysed(), which stores the finished analysis,
 * loads it into a second analyser and hands that one to the test, so the expectations also cover
 * what survives storing. The fixture starts the core and registers the classes before any of this.
 */
#include "analyser/adapters/analy_alpha.h"
#include "analyser/adapters/analy_ia64.h"
#include "analyser/adapters/analy_il.h"
#include "analyser/adapters/analy_java.h"
#include "analyser/store/registration.h"
#include "asm/asm_startup.h"
#include "core/atom.h"
#include "core/format.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "support/analyser/flat_analyser.h"
#include "support/files.h"
#include "support/running_core.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;

// Assembles with the GNU tools for the given processor and keeps the bare bytes of .text, so the
// first instruction is at offset 0 and the tests can work out addresses by adding up instruction
// sizes. The tools have to be installed under their "-linux-gnu-" names.
byte_vector cross_assemble(const std::string& processor, std::string_view source) {
    const scratch_dir dir;
    run_tool({processor + "-linux-gnu-as", "-o", dir.path("code.o"), dir.write("code.s", source)});
    run_tool({processor + "-linux-gnu-objcopy", "-Obinary", "-j.text", dir.path("code.o"), dir.path("code")});
    const std::string code = dir.read("code");
    return {code.begin(), code.end()};
}

// The names come in the order of symbols_by_name(), not by address, so "data_28" precedes
// "entrypoint" in the expectations.
std::vector<std::string> label_names(const Analyser& analyser) {
    std::vector<std::string> names;
    for (const Symbol* symbol : analyser.symbols_by_name())
        names.push_back(symbol->name);
    return names;
}

class processor_adapter : public testing::Test {
protected:
    // flat_analyser is a class of the test support, so it is registered here in addition to the
    // regular ones.
    processor_adapter() {
        init_analyser();
        init_asm();
        init_stddata();
        register_classes<flat_analyser>();
    }

    // Analyses the code, and answers the analysis as it comes back after being stored.
    template <class Adapter, class... Settings>
    owned<flat_analyser> analysed(Address start, const byte_vector& code, Settings... settings) {
        // Called twice to get two analysers with the same code and settings: one does the
        // analysis, the other receives it from the stream.
        const auto open = [&] {
            return make<flat_analyser>(std::vector<flat_section>{{start, code}},
                                       [=](Analyser& analyser) { return make<Adapter>(analyser, settings...); });
        };
        const auto first = open();
        first->begin_analysis();
        finish_analysis(*first);

        const auto file = make<zq_mem_file>();
        make<zq_object_stream_bin>(*file)->put_object(first.get(), "analyser");
        // Writing left the file position at the end, and the second stream has to read from the
        // start.
        EXPECT_EQ(file->seek(0), 0);
        const auto loaded = make<zq_object_stream_bin>(*file)->get_object_as<Analyser>("analyser");
        auto second = open();
        // The stream yields a plain Analyser, whose results the fresh flat_analyser takes over; no
        // analysis is run on the second one.
        EXPECT_TRUE(loaded && second->adopt(*loaded));
        // Each test that uses analysed() thereby also checks that storing changes nothing in the
        // listing.
        EXPECT_EQ(listing_of(*second), listing_of(*first));
        return second;
    }

private:
    running_core core_;
};

// Compilers begin functions with endbr32 and pad with the long NOPs.
TEST_F(processor_adapter, follows_x86_code_through_hint_nops) {
    const auto analyser = analysed<AnalyX86Disassembler>(AddressFlat32(0), assemble(R"(
        bits 32
        endbr32
        call f
        db 0fh, 1fh, 44h, 0, 0                  ; nop dword ptr [eax+eax*1+0]
        db 66h, 2eh, 0fh, 1fh, 84h, 0, 0, 0, 0, 0
        db 0fh, 19h, 0c8h                       ; nop eax
        ret
    f:  endbr32
        ret
    )"),
                                                         analy_x86_flag::none);
    // The sizes 4, 5, 5, 10, 3 and 1 before f add up to 0x1c, so a hint NOP decoded with the wrong
    // length would move the addresses below.
    EXPECT_THAT(label_names(*analyser), ElementsAre("entrypoint", "sub_1c"));
    EXPECT_THAT(listing_of(*analyser),
                ElementsAre(ContainsRegex("^ +0 ! +repz nop +ebx$"), ContainsRegex("^ +4 ! +call +sub_1c"),
                            ContainsRegex("^ +9 ! +nop +dword ptr \\[eax\\*2\\]$"),
                            ContainsRegex("^ +e ! +nop +word ptr cs:\\[eax\\*2\\]$"),
                            ContainsRegex("^ +18 ! +nop +eax$"), ContainsRegex("^ +1b ! +ret"),
                            ContainsRegex("^ +1c ! +repz nop +ebx$"), ContainsRegex("^ +20 ! +ret")));
}

// A NOP neither reads nor writes its operand, whichever instruction it hints at; a plain move through the same
// address is the control.
TEST_F(processor_adapter, takes_no_data_reference_from_a_hint_nop) {
    const auto analyser = analysed<AnalyX86Disassembler>(AddressFlat32(0), assemble(R"(
        bits 32
        nop     dword [hinted]
        nop     word [hinted + 4]
        db      0fh, 19h, 05h
        dd      hinted + 8
        mov     [moved], eax
        ret
    hinted: dd 0, 0, 0
    moved:  dd 0
    )"),
                                                         analy_x86_flag::none);
    // The instructions take 7, 8, 7, 5 and 1 bytes, 0x1c in all. The three dwords behind them end
    // at 0x28, the address of the variable that the move writes.
    constexpr std::uint32_t hinted = 0x1c;
    for (const std::uint32_t slot : {hinted, hinted + 4, hinted + 8}) {
        EXPECT_THAT(analyser->xrefs_at(AddressFlat32(slot)), testing::IsEmpty()) << slot;
        EXPECT_EQ(analyser->label_at(AddressFlat32(slot)), nullptr) << slot;
    }
    // The move's label shows that operands are turned into references at all; without it the empty
    // results above would prove little.
    EXPECT_THAT(label_names(*analyser), ElementsAre("data_28", "entrypoint"));
}

TEST_F(processor_adapter, follows_alpha_branches_but_not_jump_hints) {
    // Each instruction takes four bytes, which puts label 3 at 0x14, label 1 at 0x18, the nop
    // behind its ret at 0x1c and label 2 at 0x20.
    const auto analyser = analysed<AnalyAlphaDisassembler>(AddressFlat32(0), cross_assemble("alpha", R"(
        beq $1, 1f
        bsr $26, 2f
        .long 0x6b5b4014    # jsr with the hint 0x14
        fbeq $f1, 3f
        br 1f
    3:  nop
    1:  ret
        nop
    2:  nop
        ret
    )"));
    // The target of the beq becomes a location and that of the bsr a function.
    EXPECT_THAT(label_names(*analyser), ElementsAre("entrypoint", "loc_18", "sub_20"));
    EXPECT_FALSE(analyser->explored().contains(AddressFlat32(0x14)));
    EXPECT_FALSE(analyser->explored().contains(AddressFlat32(0x1c)));
    EXPECT_THAT(listing_of(*analyser), Contains(ContainsRegex("bsr +ra, sub_20")));
}

TEST_F(processor_adapter, follows_ia64_branches_in_any_slot_by_their_predicates) {
    const Address start = AddressFlat64(0x4000000000000000);
    // A bundle takes 16 bytes, so label 1 is at offset 0x30 and label 2 at 0x50. The first bundle
    // holds three branches, and the call in its last slot is reached because the two before it
    // depend on predicates.
    const auto analyser = analysed<AnalyIA64Disassembler>(start, cross_assemble("ia64", R"(
        .explicit
        { .bbb; (p6) br.cond.sptk 1f; (p7) br.ret.sptk b0; br.call.sptk b0 = 2f ;; }
        { .mib; nop.m 0; nop.i 0; br.cond.sptk 1f ;; }
        { .mii; nop.m 0; nop.i 0; nop.i 0 ;; }
    1:  { .mib; nop.m 0; nop.i 0; br.ret.sptk b0 ;; }
        { .mii; nop.m 0; nop.i 0; nop.i 0 ;; }
    2:  { .mii; nop.m 0; nop.i 0; nop.i 0 ;; }
    )"));
    EXPECT_THAT(label_names(*analyser), ElementsAre("entrypoint", "loc_4000000000000030", "sub_4000000000000050"));
    // Control returns from the call to 0x10. The unpredicated branch there and the return at 0x30
    // end their paths, so 0x20 and 0x40 stay unexplored.
    EXPECT_TRUE(analyser->explored().contains(start.plus(0x10)));
    EXPECT_FALSE(analyser->explored().contains(start.plus(0x20)));
    EXPECT_FALSE(analyser->explored().contains(start.plus(0x40)));
    EXPECT_THAT(listing_of(*analyser), Contains(ContainsRegex("2 +br.call.sptk.few +br0 = sub_4000000000000050")));
}

TEST_F(processor_adapter, decodes_il_straight_through_and_in_step_behind_a_switch) {
    // The three switch targets are 0x20202020 each, far outside the code, so they yield no labels.
    // The call lies 0x14 bytes in, and is listed at 0x2014 if the table is skipped at its full
    // length.
    const byte_vector code = from_hex("45 03000000 20202020 20202020 20202020  2b00  2a  280100000a");
    const il_callbacks names{.token_text = [](std::uint32_t token) { return fmt_string("token_%x", token); }};
    const auto analyser = analysed<AnalyILDisassembler>(AddressFlat32(0x2000), code, names);
    EXPECT_EQ(analyser->ops_parsed(), 4U);
    EXPECT_THAT(label_names(*analyser), ElementsAre("entrypoint"));
    EXPECT_THAT(listing_of(*analyser), Contains(ContainsRegex("2014.*call +token_a000001")));
}

TEST_F(processor_adapter, follows_every_case_of_a_java_switch) {
    // Switch offsets count from the tableswitch at 0x102: the default 0x22 leads to 0x124, and the
    // cases 0x17 and 0x1a lead to 0x119 and 0x11c.
    const byte_vector code = from_hex("1a"
                                      "aa0000 00000022 00000001 00000002 00000017 0000001a" // 102: tableswitch
                                      "1207 b0"                                             // 119: ldc, areturn
                                      "c800000008"                                          // 11c: goto_w 124
                                      "00 00 00"
                                      "a80004 bf" // 124: jsr 128, athrow
                                      "4c a901 00");
    const java_callbacks names{[](std::uint16_t index) { return fmt_string("<constant %d>", index); },
                               [](std::uint32_t) {
                                   // The padding of a tableswitch aligns to the start of the
                                   // method, not to the address: its operands begin at 0x105, four
                                   // bytes behind 0x101.
                                   return java_code_range{0x101, 0x12c};
                               }};
    const auto analyser = analysed<AnalyJavaDisassembler>(AddressFlat32(0x101), code, names);
    EXPECT_THAT(label_names(*analyser), ElementsAre("entrypoint", "loc_119", "loc_11c", "loc_124", "sub_128"));
    // 0x121 follows the goto_w and 0x12b the final ret; neither falls through.
    EXPECT_FALSE(analyser->explored().contains(AddressFlat32(0x121)));
    EXPECT_FALSE(analyser->explored().contains(AddressFlat32(0x12b)));
    EXPECT_THAT(listing_of(*analyser), Contains(ContainsRegex("tableswitch +loc_124")));
    EXPECT_THAT(listing_of(*analyser), Contains(ContainsRegex("ldc +<constant 7> 7")));
}

} // namespace
} // namespace zq::test
