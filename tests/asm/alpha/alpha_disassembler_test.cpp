/*
 * Compares the text of Alphadis with what objdump prints for the same bytes, and checks fixed
 * texts for single encodings. The two differ in names, operand order and number format, so both
 * texts are cut into words and brought to one spelling first. One comparison test sweeps opcodes
 * and function codes, the other takes the distinct words of a C library; both end in
 * expect_agreement_with_objdump, which also wants each table entry that we decode to be confirmed
 * by an accepted word.
 */
#include "asm/alpha/alpha_disassembler.h"

#include "asm/disassembly_checks.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"
#include "core/format.h"

#include <map>
#include <set>

namespace zq::test {
namespace {

using words = std::vector<std::string>;

// objdump's names for special cases of an instruction.
const std::map<std::string, std::string> pseudo_instructions = {
    {"nop", "bis"},         {"clr", "bis"},          {"mov", "bis"},         {"not", "ornot"},
    {"sextl", "addl"},      {"negl", "subl"},        {"negq", "subq"},       {"unop", "ldq_u"},
    {"fnop", "cpys"},       {"fclr", "cpys"},        {"fmov", "cpys"},       {"fabs", "cpys"},
    {"fneg", "cpysn"},      {"negf", "subf"},        {"negg", "subg"},       {"negs", "subs"},
    {"negt", "subt"},       {"halt", "call_pal"},    {"draina", "call_pal"}, {"bpt", "call_pal"},
    {"bugchk", "call_pal"}, {"callsys", "call_pal"}, {"imb", "call_pal"},    {"rduniq", "call_pal"},
    {"wruniq", "call_pal"}, {"gentrap", "call_pal"},
};

// Where objdump prefers another name for the same instruction or register.
const std::map<std::string, std::string> our_spellings = {
    {"or", "bis"}, {"andnot", "bic"}, {"jcr", "jsr_co"}, {"fp", "s6/fp"}, {"t12", "t12/pv"}, {"$f31", "fzero"},
};

// Beginnings of what objdump decodes and we show as data: PALcode's own opcodes, the square roots, the interrupt flag
// and the cache hints.
constexpr std::string_view shown_as_data[] = {".long", "pal1", "sqrt", "rc\t", "rs\t", "ecb", "wh64"};

// Looks up just the part before the first slash and puts the qualifiers back, so "negt/su" becomes
// "subt/su". A word that the table lacks comes back unchanged.
std::string translated(const std::string& word, const std::map<std::string, std::string>& table) {
    const std::size_t qualifiers = std::min(word.find('/'), word.size());
    const auto found = table.find(word.substr(0, qualifiers));
    return found == table.end() ? word : found->second + word.substr(qualifiers);
}

// Registers by our names and numbers as 32 bits, without the zeros and repeats that objdump may leave out.
words significant(words operands) {
    for (std::string& operand : operands) {
        // "$f31" is a key of our_spellings with its dollar sign, so it must keep the sign until
        // the lookup; "$f1" simply becomes "f1".
        operand = operand.starts_with('$') && operand != "$f31" ? operand.substr(1) : operand;
        operand = our_spellings.contains(operand) ? our_spellings.at(operand) : operand;
        // Base 0 takes decimal and hexadecimal alike, and stoull wraps a negative number, so "-16"
        // and "0xfffffff0" both end as "4294967280".
        if (std::isdigit(operand[0]) || operand[0] == '-')
            operand = std::to_string(static_cast<std::uint32_t>(std::stoull(operand, nullptr, 0)));
    }
    // The zeros must go before the repeats, as std::unique compares neighbours: "t0, zero, t0"
    // thus shrinks to a single t0.
    std::erase_if(operands, [](const std::string& word) { return word == "zero" || word == "fzero" || word == "0"; });
    operands.erase(std::unique(operands.begin(), operands.end()), operands.end());
    return operands;
}

void expect_same_instruction(const alpha_instruction& instruction, std::string our_text,
                             const std::string& their_text) {
    // No separator stands before a negative offset. The blank splits "[sp-0x10]" into "sp" and
    // "-0x10" and leaves the sign with the number.
    if (const std::size_t minus = our_text.find('-'); minus != our_text.npos)
        our_text.insert(minus, " ");
    words ours = split_at(our_text, ",[]()+"), theirs = split_at(their_text, "\t,()");
    // A special name such as "nop" is resolved by the first table, a mere difference in spelling
    // such as "or" by the second.
    ASSERT_EQ(ours[0], translated(translated(theirs[0], pseudo_instructions), our_spellings)) << their_text;

    // We print all fields, also those that hold only the function code.
    const bool function_as_operand = ours[0] == "implver" || ours[0] == "rpcc" || ours[0].starts_with("fetch");
    // A lone word such as "nop" leaves no operands to hold against ours.
    if (theirs.size() == 1 || function_as_operand)
        return;
    const alpha_class layout = instruction.entry->layout;
    // Our "lda sp sp -0x10" becomes "lda sp -0x10 sp", the order of objdump's "lda sp,-16(sp)".
    if (layout == alpha_class::integer_memory || layout == alpha_class::floating_memory)
        std::swap(ours[2], ours[3]);
    if (layout == alpha_class::jump) { // objdump turns the hint into an address
        ours.pop_back();
        std::erase_if(theirs, [](const std::string& word) { return std::isdigit(word[0]); });
    }
    ASSERT_EQ(significant({ours.begin() + 1, ours.end()}), significant({theirs.begin() + 1, theirs.end()}))
        << their_text;
}

void expect_agreement_with_objdump(byte_span code) {
    const words theirs = objdump_texts("alpha-linux-gnu-objdump", "alpha", code);
    // The loop below takes theirs[i] for the word at i * 4, so one line too few or too many would
    // shift all that follow.
    ASSERT_EQ(theirs.size() * 4, code.size());

    // objdump refuses an instruction whose unused register fields are not 31, so one accepted word is enough.
    std::set<const alpha_opcode_entry*> decoded, confirmed;
    Alphadis disassembler;
    // A fatal assertion in expect_same_instruction returns just from that helper. The loop
    // condition is what ends the walk at the first difference.
    for (std::uint32_t i = 0; i < theirs.size() && !testing::Test::HasFailure(); ++i) {
        const auto& instruction = disassembler.decode_instruction(code.subspan(i * 4), CpuAddress::flat32(i * 4));
        const std::string ours(disassembler.format_instruction_default(instruction, instruction_style::plain));
        const std::string& text = theirs[i];
        if (instruction.valid)
            decoded.insert(instruction.entry);
        // A word that is exempt here confirms nothing: if we decode it, its entry still needs
        // another word that objdump accepts.
        if (std::ranges::none_of(shown_as_data, [&](std::string_view start) { return text.starts_with(start); })) {
            ASSERT_TRUE(instruction.valid) << text;
            expect_same_instruction(instruction, ours, text);
            confirmed.insert(instruction.entry);
        } else if (text.starts_with("sqrt")) {
            // The entry must be known even where we show data. The tab makes the mnemonic match
            // the whole first word and not just its beginning.
            ASSERT_TRUE(instruction.entry && text.starts_with(instruction.entry->mnemonic + '\t')) << text;
        }
    }
    // Catches an entry that we decode but that met nothing except exempt texts, which the walk
    // itself lets pass.
    for (const alpha_opcode_entry* entry : decoded)
        ASSERT_TRUE(confirmed.contains(entry)) << entry->mnemonic;
}

TEST(alpha_disassembler, agrees_with_objdump_on_every_opcode_and_function_code) {
    byte_vector code;
    const auto add = [&](std::uint32_t opcode, std::uint32_t ra, std::uint32_t rb, std::uint32_t low_half) {
        code.resize(code.size() + 4);
        // The fields aren't masked, so callers must pass values that fit. Opcode 0x11 with ra 31
        // and rb 0 gives 0x47E00000 before the low half is added.
        write_int_in_order(std::span(code).last(4), opcode << 26 | ra << 21 | rb << 16 | low_half,
                           byte_order::little_endian);
    };
    for (std::uint32_t opcode = 0; opcode < 64; ++opcode) {
        const bool has_functions = opcode >= 0x10 && opcode <= 0x1C;
        // Opcodes 0x10 to 0x1C get all 2048 function codes; the others get every 31st value of
        // these bits, up to 2046.
        for (std::uint32_t function = 0; function < 0x800; function += has_functions ? 1 : 31) {
            const std::uint32_t n = function % 31;
            // The first word has three different registers, such as 20, 27 and 2 for n = 20, and
            // none of them is 31. The next three put 31 in one field or repeat n, which covers
            // instructions that demand 31 there.
            add(opcode, n, (n + 7) % 31, function << 5 | (n + 13) % 31);
            add(opcode, 31, n, function << 5 | n);
            add(opcode, n, 31, function << 5 | n);
            add(opcode, n, n, function << 5 | n);
        }
    }
    // The loop above ties bits 4 to 0 to the function code, so this opcode gets all 65536 low
    // halves as well.
    for (std::uint32_t function = 0; function <= 0xFFFF; ++function)
        add(0x18, 31, 31, function);
    add(0x11, 31, 0, 0x3D80); // implver, which takes just the literal 1
    expect_agreement_with_objdump(code);
}

TEST(alpha_disassembler, agrees_with_objdump_on_the_c_library) {
    const scratch_dir dir;
    run_tool(
        {"alpha-linux-gnu-objcopy", "-Obinary", "-j.text", "/usr/alpha-linux-gnu/lib/libc.so.6.1", dir.path("text")});
    const std::string code = dir.read("text");
    // An empty or wrongly extracted section would otherwise agree without testing much.
    ASSERT_GT(code.size(), 1'000'000U);

    // Most of its words occur many times, and one look at each is enough.
    std::vector<std::uint32_t> distinct;
    for (std::size_t at = 0; at + 4 <= code.size(); at += 4)
        distinct.push_back(read_int_in_order(bytes_of(code).subspan(at, 4), byte_order::little_endian));
    // std::unique needs equal words side by side. The words lose their real addresses, but both
    // disassemblers see the same new ones, so branch targets still compare.
    std::ranges::sort(distinct);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    byte_vector once(distinct.size() * 4);
    for (std::size_t i = 0; i < distinct.size(); ++i)
        write_int_in_order(std::span(once).subspan(i * 4, 4), distinct[i], byte_order::little_endian);
    expect_agreement_with_objdump(once);
}

TEST(alpha_disassembler, prints_each_layout) {
    Alphadis disassembler;
    // The bytes are in memory order: "1f04ff47" is the word 0x47FF041F. The branch has
    // displacement -1, counted in words from the next instruction, so 0x1004 - 4 leads back to
    // 0x1000. Input shorter than a word becomes data of its own length.
    expect_texts(disassembler, CpuAddress::flat32(0x1000), instruction_style::plain,
                 {
                     {"1f04ff47", 4, "bis        zero, zero, zero"},
                     {"01f43f40", 4, "addq       t0, 0xff, t0"},
                     {"f0ffde23", 4, "lda        sp, [sp-0x10]"},
                     {"08002f9f", 4, "stt        f25, [s6/fp+0x8]"},
                     {"020e3f70", 4, "ftoit      f1, t1"},
                     {"ffffffc3", 4, "br         zero, 0x1000"},
                     {"23415b6b", 4, "jsr        ra (t12/pv), 0x123"},
                     {"83000000", 4, "call_pal   0x00000083"},
                     {"20000040", 4, "dd         0x40000020"}, // function 1, between addl and s4addl
                     {"00", 1, "db         ?"},
                     {"0000", 2, "dw         ?"},
                     {"000000", 3, "db         ? * 3"},
                 });
}

TEST(alpha_disassembler, highlights_and_names_targets) {
    const scoped_symbol_hook hook([](CpuAddress target) { return fmt_string("loc_%x", target.offset()); });
    Alphadis disassembler;
    // Displacement 1 gives 0x1004 + 4 = 0x1008, which the hook names. The offset of lda is no
    // target and stays a number.
    expect_texts(disassembler, CpuAddress::flat32(0x1000), instruction_style::highlight,
                 {
                     {"010020e4", 4, R"(beq        t0\@c,\@d loc_1008)"},
                     {"f0ffde23", 4, R"(lda        sp\@c, [\@dsp\@c-\@n0x10\@c])"},
                 });
}

TEST(alpha_disassembler, makes_progress_on_any_bytes) {
    Alphadis disassembler;
    expect_progress_on_any_bytes(disassembler);
}

} // namespace
} // namespace zq::test
