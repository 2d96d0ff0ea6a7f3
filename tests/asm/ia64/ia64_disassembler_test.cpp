/*
 * Compares IA64Disassembler slot by slot with objdump and checks fixed texts. Both texts of a slot
 * are parsed into predicate, mnemonic and operands; they agree if these match directly, if they
 * match once a pseudo-instruction of objdump is expanded, or if a listed later addition explains
 * the difference. The sweep tests run once for each unit and build a block of bundles in which the
 * bits they don't fix are random. Differences are gathered by mnemonic, so that one run shows an
 * example of each instead of stopping at the first.
 */
#include "asm/ia64/ia64_disassembler.h"

#include "asm/disassembly_checks.h"
#include "asm/symbol_hook.h"
#include "core/format.h"

#include <map>
#include <random>
#include <set>

namespace zq::test {
namespace {

using words = std::vector<std::string>;

// objdump's names for special cases of an instruction, and what they stand for. A completer that we don't name here
// is kept. $n is objdump's nth operand and * is any operand.
struct pseudo_instruction {
    // The name up to its first dot; completers are split off before the comparison.
    std::string_view theirs;
    // Written in the form that parse_slot reads, without a predicate, since expanded takes that
    // from the slot.
    std::string_view ours;
};

// Names may repeat, as "mov" does: agree tries all rows and one match is enough, so their order
// doesn't matter.
constexpr pseudo_instruction pseudo_instructions[] = {
    {"mov", "adds $1 0 $2"},           {"mov", "addl $1 $2 r0"},
    {"mov", "fmerge.s $1 $2 $2"},      {"mov", "mov $1 $2 *"},
    {"shl", "dep.z $1 $2 $3 *"},       {"shr", "extr $1 $2 $3 *"},
    {"br", "br.cond.sptk $1"},         {"brl", "brl.cond.sptk $1"},
    {"fadd", "fma $1 $2 f1 $3"},       {"fsub", "fms $1 $2 f1 $3"},
    {"fmpy", "fma $1 $2 $3 f0"},       {"fnmpy", "fnma $1 $2 $3 f0"},
    {"fpmpy", "fpma $1 $2 $3 f0"},     {"fpnmpy", "fpnma $1 $2 $3 f0"},
    {"xmpy", "xma $1 $2 $3 f0"},       {"fnorm", "fma $1 $2 f1 f0"},
    {"fabs", "fmerge.s $1 f0 $2"},     {"fneg", "fmerge.ns $1 $2 $2"},
    {"fnegabs", "fmerge.ns $1 f0 $2"}, {"fpabs", "fpmerge.s $1 f0 $2"},
    {"fpneg", "fpmerge.ns $1 $2 $2"},  {"fpnegabs", "fpmerge.ns $1 f0 $2"},
};

// What later processors added, by a piece of objdump's text, and how our mnemonic for that encoding begins.
struct later_addition {
    // Searched for anywhere in the text. The blanks in a piece such as " clz " keep it from
    // matching inside a longer word.
    std::string_view theirs;
    std::string_view ours;
};

constexpr later_addition later_additions[] = {
    {" tf.", "invalid"},      {" clz ", "invalid"},  {" mpy4 ", "invalid"},
    {" mpyshl4 ", "invalid"}, {"=dahr[", "invalid"}, {" lfetch.count", "lfetch"}, // in bits that were ignored
    {" mov dahr", "hint.m"},                                                      // in bits of the immediate,
    {" hint.m ", "hint.m"},                                                       // which thereby got shorter
    {"data8", "hint.m"},                                                          // and has reserved values
};

// Beginnings of the instructions that can't be predicated. We print the field all the same.
constexpr std::string_view unpredicated[] = {"alloc", "flushrs", "loadrs", "br.cloop", "br.cexit", "br.ctop",
                                             "cover", "clrrrb",  "rfi",    "bsw",      "epc",      "vmsw"};

// objdump names the permutations of mux1; we print their numbers.
const std::map<std::string, std::string> our_spellings = {
    {"@brcst", "0"}, {"@mix", "8"},      {"@shuf", "9"},     {"@alt", "a"},
    {"@rev", "b"},   {"ar.csd", "ar25"}, {"ar.ccv", "ar32"},
};

// One slot in a form that both disassemblers can be brought to. The predicate is its bare number,
// "6" for "(p6)" and "0" where none is printed.
struct parsed_slot {
    std::string predicate;
    std::string mnemonic;
    words operands;
};

parsed_slot parse_slot(const std::string& text) {
    // The semicolon is a separator so that the stops ";;" in objdump's text vanish.
    words all = split_at(text, ",=;");
    // With p0 filled in, the mnemonic is word 1 in both cases. Below, stoi starts behind "(p" and
    // stops at the parenthesis, so "(p06)" and "(p6)" give the same predicate.
    if (!all[0].starts_with('('))
        all.insert(all.begin(), "(p0)");
    return {std::to_string(std::stoi(all[0].substr(2))), all[1], {all.begin() + 2, all.end()}};
}

// The two sides aren't interchangeable: patterns, prefixes and number formats are expected in
// theirs.
bool same_operand(const std::string& ours, const std::string& theirs) {
    // Equal text proves nothing for numbers: our "10" is hexadecimal and means 16, objdump's "10"
    // means ten.
    if (ours == theirs && !std::isdigit(theirs[0]))
        return true;
    if (our_spellings.contains(theirs))
        return ours == our_spellings.at(theirs);
    // The character check must come first, as stoull throws on a word such as "r4". A negative
    // number wraps to 64 bits, so "-16" equals our "fffffffffffffff0".
    if (std::isdigit(theirs[0]) || theirs[0] == '-')
        return ours.find_first_not_of("0123456789abcdefx") == ours.npos &&
               std::stoull(ours, nullptr, 16) == std::stoull(theirs, nullptr, 0);
    // Just the kind of register is compared. The table must be asked before this, as it holds the
    // exact numbers of ar.csd and ar.ccv.
    if (theirs.starts_with("ar.") || theirs.starts_with("cr.")) // we number all of these
        return ours.starts_with(theirs.substr(0, 2));
    // The "*" stems from the patterns in pseudo_instructions; "b0" matches our "br0".
    return theirs == "*" || (theirs[0] == 'b' && ours == "br" + theirs.substr(1));
}

bool same_slot(const parsed_slot& ours, const parsed_slot& theirs) {
    // std::ranges::equal also fails on a different number of operands, and it hands ours to
    // same_operand first, as that needs.
    return ours.predicate == theirs.predicate && ours.mnemonic == theirs.mnemonic &&
           std::ranges::equal(ours.operands, theirs.operands, same_operand);
}

// Rewrites objdump's "fadd.s f4=f5,f6" as "fma.s f4 f5 f1 f6". The completers of the slot go
// behind those of the pattern, so "br.few" becomes "br.cond.sptk.few". A slot with another
// mnemonic comes back unchanged.
parsed_slot expanded(const parsed_slot& slot, const pseudo_instruction& pseudo) {
    const std::size_t completers = std::min(slot.mnemonic.find('.'), slot.mnemonic.size());
    if (slot.mnemonic.substr(0, completers) != pseudo.theirs)
        return slot;
    parsed_slot result = parse_slot(std::string(pseudo.ours));
    result.predicate = slot.predicate;
    result.mnemonic += slot.mnemonic.substr(completers);
    for (std::string& operand : result.operands) {
        // A placeholder beyond the operands of the slot stays in the text, and "$3" then matches
        // no operand of ours, so the pattern fails.
        if (const std::size_t index = operand.back() - '1'; operand[0] == '$' && index < slot.operands.size())
            operand = slot.operands[index];
    }
    return result;
}

// Later processors have the memory hints .d1 to .d7, with a third bit that used to be ignored.
std::string with_two_bit_hint(const std::string& mnemonic) {
    const std::size_t hint = mnemonic.rfind(".d");
    // The hint must be the very end, with one digit: "fma.d" passes through unchanged.
    if (hint == mnemonic.npos || hint + 3 != mnemonic.size() || !std::isdigit(mnemonic.back()))
        return mnemonic;
    // The remainder drops the third bit: ".d5" gives 1 and so ".nt1", while ".d4" gives 0 and no
    // completer.
    const int value = (mnemonic.back() - '0') % 4;
    // With two bits, value 2 exists just for lfetch and value 1 not for stores. The name "data8"
    // makes agree demand that we call the slot invalid.
    if ((value == 2 && !mnemonic.starts_with("lfetch")) || (value == 1 && mnemonic.starts_with("st")))
        return "data8";
    return mnemonic.substr(0, hint) + std::array{"", ".nt1", ".nt2", ".nta"}[value];
}

// Later additions are settled on the raw text. The hint is reduced before the pseudo-instructions
// are tried, so that expanded carries over the completer that we print.
bool agree(const parsed_slot& ours, const std::string& their_text) {
    for (const later_addition& addition : later_additions) {
        if (their_text.find(addition.theirs) != their_text.npos && ours.mnemonic.starts_with(addition.ours))
            return true;
    }
    parsed_slot theirs = parse_slot(their_text);
    theirs.mnemonic = with_two_bit_hint(theirs.mnemonic);
    if (theirs.mnemonic == "data8")
        return ours.mnemonic == "invalid";
    // objdump prints no predicate for these, which parse_slot reads as 0, so ours is copied to
    // take the field out of the comparison.
    if (std::ranges::any_of(unpredicated, [&](auto start) { return theirs.mnemonic.starts_with(start); }))
        theirs.predicate = ours.predicate;
    return same_slot(ours, theirs) || std::ranges::any_of(pseudo_instructions, [&](const pseudo_instruction& pseudo) {
               return same_slot(ours, expanded(theirs, pseudo));
           });
}

void add_bundle(byte_vector& code, std::uint64_t template_number, const std::array<std::uint64_t, 3>& slots) {
    // The 5 bits of the template are followed by slots of 41 bits at bits 5, 46 and 87. The middle
    // one straddles the halves: 18 bits fit into low, the shift pushes out the others, and these
    // 23 begin high. Nothing is masked, so a wider slot value would spill into its neighbour.
    const std::uint64_t low = template_number | slots[0] << 5 | slots[1] << 46, high = slots[1] >> 18 | slots[2] << 23;
    for (const std::uint64_t half : {low, high})
        for (int shift = 0; shift < 64; shift += 8)
            code.push_back(static_cast<std::uint8_t>(half >> shift));
}

void expect_agreement_with_objdump(byte_span code) {
    const words theirs = objdump_texts("ia64-linux-gnu-objdump", "ia64-elf64", code);
    // Cut from each line, not just from the first of a bundle.
    constexpr std::size_t template_column = 6;
    std::map<std::string, std::string> differences; // one for each of our mnemonics
    IA64Disassembler disassembler;
    std::size_t line = 0;
    for (std::size_t offset = 0; offset < code.size(); offset += ia64_bundle::full_size) {
        ia64_bundle& bundle = disassembler.decode_instruction(code.subspan(offset), CpuAddress::flat64(offset));
        do {
            const std::string our_text(disassembler.format_instruction_default(bundle, instruction_style::plain));
            // Lines are counted instead of computed from the offset, because a bundle with movl
            // has two instructions and others have three. If objdump prints too few lines, at()
            // throws; too many show in the check behind the loop.
            const std::string their_text = theirs.at(line++).substr(template_column);
            // Our text begins with the slot number, which objdump doesn't print.
            const parsed_slot ours = parse_slot(our_text.substr(1));
            if (!agree(ours, their_text))
                differences.try_emplace(ours.mnemonic, our_text + "  <>  " + their_text);
        } while (disassembler.next_in_bundle(bundle));
    }
    EXPECT_EQ(line, theirs.size());
    for (const auto& [mnemonics, texts] : differences)
        ADD_FAILURE() << texts;
}

// The generator starts from its default seed in each test, so a failure comes back with the same
// bits.
class ia64_sweep_test : public testing::TestWithParam<ia64::unit> {
protected:
    // Adds a bundle with such a slot of the unit under test. All other bits are random.
    void add(ia64::encoding fixed) {
        struct place {
            std::uint64_t template_number;
            std::size_t slot;
        };
        // The unit is cast to an index, so the rows must follow the order of its enumerators. For
        // F, the slot goes to position 2 of a bundle with template 0x0E.
        constexpr place places[] = {{0x00, 1}, {0x10, 0}, {0x0E, 2}, {0x12, 1}, {0x04, 2}}; // I, M, F, B, X
        const place where = places[static_cast<int>(GetParam())];
        std::array slots = {random_slot(), random_slot(), random_slot()};
        // Bits outside of the mask stay random, but a bit of fixed.bits that lies there would be
        // forced to 1.
        slots[where.slot] = (slots[where.slot] & ~fixed.mask) | fixed.bits;
        add_bundle(code, where.template_number, slots);
    }

    // Shifting keeps the top slot_width bits, so the value fits its place in add_bundle.
    std::uint64_t random_slot() { return random_() >> (64 - ia64::slot_width); }

    byte_vector code;

private:
    std::mt19937_64 random_;
};

TEST_P(ia64_sweep_test, agrees_with_objdump_on_every_opcode_and_extension) {
    // Bits 40 to 27 are 14 bits, which makes 16384 bundles.
    for (std::uint64_t value = 0; value < 1U << 14; ++value)
        add(ia64::bits(40, 27)(value));
    expect_agreement_with_objdump(code);
}

TEST_P(ia64_sweep_test, agrees_with_objdump_on_every_form_and_its_neighbours) {
    for (const ia64_opcode_form& form : ia64_decode_tree::of(GetParam()).forms()) {
        for (int round = 0; round < 4; ++round)
            add(form.fixed);
        // Flips one fixed bit at a time, which leads to another form or to none, and objdump must
        // see it the same way. Bits from 27 up are left out, since the sweep above takes all their
        // values.
        for (int position = 0; position < 27; ++position) {
            if (const std::uint64_t bit = ia64::bit(position).mask; (form.fixed.mask & bit) != 0)
                add({form.fixed.mask, form.fixed.bits ^ bit});
        }
    }
    expect_agreement_with_objdump(code);
}

// Registers 0 and 1 and zero immediates are where objdump turns to its pseudo-instructions.
TEST_P(ia64_sweep_test, agrees_with_objdump_on_every_form_with_the_lowest_operands) {
    const ia64::field all_bits = ia64::bits(ia64::slot_width - 1, 0);
    const ia64::field lowest_bits = ia64::bit(27) | ia64::bit(20) | ia64::bit(13);
    for (const ia64_opcode_form& form : ia64_decode_tree::of(GetParam()).forms()) {
        // The mask covers the whole slot, so nothing in it is random. Operand bits are 0 except
        // for the three lowest bits, which go through their 8 combinations, and the form's own
        // bits win where they overlap.
        for (std::uint64_t value = 0; value < 8; ++value)
            add({all_bits.mask, form.fixed.bits | (lowest_bits(value).bits & ~form.fixed.mask)});
    }
    expect_agreement_with_objdump(code);
}

// The position in Values indexes "IMFBX" for the name of the test, so both must keep the same
// order.
INSTANTIATE_TEST_SUITE_P(Units, ia64_sweep_test,
                         testing::Values(ia64::unit::i, ia64::unit::m, ia64::unit::f, ia64::unit::b, ia64::unit::x),
                         [](const auto& unit) { return std::string(1, "IMFBX"[unit.index]); });

TEST(ia64_disassembler, agrees_with_objdump_on_every_template) {
    const std::set<int> reserved = {0x06, 0x07, 0x14, 0x15, 0x1A, 0x1B, 0x1E, 0x1F};
    constexpr std::uint64_t breakpoint = 0x40; // "break" on every unit, which tells the unit by its completer
    IA64Disassembler disassembler;
    for (int number = 0; number < 32; ++number) {
        byte_vector code;
        add_bundle(code, number, {breakpoint, breakpoint, breakpoint});
        // A reserved template makes the whole bundle invalid. The other 24 numbers each get a
        // comparison of their own.
        ASSERT_EQ(disassembler.decode_instruction(code, {}).valid, !reserved.contains(number));
        if (!reserved.contains(number))
            expect_agreement_with_objdump(code);
    }
}

TEST(ia64_disassembler, prints_slots_and_data) {
    IA64Disassembler disassembler;
    // The branch counts from its bundle: 0x3ff0 is 0x4000 less 16. An invalid slot doesn't spoil
    // its neighbours, as the third case shows. The fourth has the reserved template 6 and the last
    // is shorter than a bundle, so both are shown as data.
    expect_texts(disassembler, CpuAddress::flat64(0x4000), instruction_style::plain,
                 {
                     {"d1080c04b812c080337e4600f8ffff5c", 16,
                      "0  (p6) ld8.acq             r1 = [r2], r3\n"
                      "1       adds                r12 = fffffffffffffff0, r12\n"
                      "2       br.call.sptk.many.clr br0 = 0x3ff0"},
                     {"e507140804447698badc7e0001819269", 16,
                      "0 (p63) mov                 pmc[r4] = r5\n"
                      "1       movl                r8 = fedcba9876543210"},
                     {"00000000 00080000 00000000 00000000", 16,
                      "0       invalid             \n"
                      "1       break.i             0\n"
                      "2       break.i             0"},
                     {"06010203 04050607 08090a0b 0c0d0e0f", 16, "db              0601020304050607-08090a0b0c0d0e0f"},
                     {"0001", 2, "db              0001"},
                 });
}

TEST(ia64_disassembler, highlights_and_names_targets) {
    const scoped_symbol_hook hook([](CpuAddress target) { return fmt_string("sub_%qx", target.address64()); });
    IA64Disassembler disassembler;
    // The target lies 16 bytes below 0x4000000000000000, so the borrow runs through the upper half
    // and the hook has to get all 64 bits.
    expect_texts(disassembler, CpuAddress::flat64(0x4000000000000000), instruction_style::highlight,
                 {{"d1080c04b812c080337e4600f8ffff5c", 16,
                   R"(\@#0  (p6) \@dld8.acq             \@dr1 \@c= \@c[\@dr2\@c]\@c, \@dr3)"
                   "\n"
                   R"(\@#1       \@dadds                \@dr12 \@c= \@nfffffffffffffff0\@c, \@dr12)"
                   "\n"
                   R"(\@#2       \@dbr.call.sptk.many.clr \@dbr0 \@c= sub_3ffffffffffffff0)"}});
}

TEST(ia64_disassembler, makes_progress_on_any_bytes) {
    IA64Disassembler disassembler;
    expect_progress_on_any_bytes(disassembler);
}

} // namespace
} // namespace zq::test
