/*
 * Reduces a line of Intel syntax to strings that can be compared although two disassemblers spell
 * things differently. read_intel_syntax cuts off prefixes, mnemonic and operands in turn;
 * read_operand unifies sizes and numbers and leaves memory to read_address. The cutting is done by
 * take_until, which shortens the caller's view as it goes.
 */
#include "asm/x86/intel_syntax.h"

#include "core/format.h"
#include "core/strings.h"

#include <map>

namespace zq::test {
namespace {

using word_map = std::map<std::string, std::string>;

// objdump also names prefixes that have no effect, and later uses of F2 and F3.
const word_map prefix_words{{"lock", "lock"},   {"rep", "repz"},  {"repz", "repz"},      {"xrelease", "repz"},
                            {"repnz", "repnz"}, {"bnd", "repnz"}, {"xacquire", "repnz"}, {"data16", ""},
                            {"data32", ""},     {"addr16", ""},   {"addr32", ""},        {"es", ""},
                            {"fs", ""}};
const word_map size_synonyms{{"single", "dword"}, {"double", "qword"}, {"extended", "tbyte"}, {"pword", "fword"}};

// Returns the text before the first stop and removes it along with that stop. If there is no stop,
// the rest is taken, which is why the removal is capped.
std::string take_until(std::string_view& text, std::string_view stops) {
    skip_blanks(text);
    const std::string taken(text.substr(0, text.find_first_of(stops)));
    text.remove_prefix(std::min(text.size(), taken.size() + 1));
    return taken;
}

// Base 0 lets the 0x decide. Parsing in 64 bits and then cutting makes 0xffffffffffffffff equal to
// 0xffffffff.
std::uint32_t number(const std::string& text) {
    return static_cast<std::uint32_t>(std::stoull(text, nullptr, 0));
}

// The address as a sum, so that the order of its terms does not count.
std::string read_address(std::string_view text) {
    std::map<std::string, unsigned> factors;
    std::uint32_t displacement = 0;
    // The stop that ends one term is the sign of the next, hence next_is_negative.
    // "ebx+eax*4-0x8]" becomes "[eax*4 ebx*1 +fffffff8]": the map sorts the registers, and the
    // displacement wraps at 32 bits.
    for (bool negative = false; !text.empty();) {
        const std::size_t stop = text.find_first_of("+-]");
        const bool next_is_negative = stop != std::string_view::npos && text[stop] == '-';
        const std::string term = take_until(text, "+-]");
        const std::size_t star = term.find('*');
        if (is_digit(term[0]))
            displacement += negative ? -number(term) : number(term);
        else if (!term.starts_with("eiz"))
            factors[term.substr(0, star)] += star == std::string::npos ? 1 : number(term.substr(star + 1));
        negative = next_is_negative;
    }
    std::string address = "[";
    for (const auto& [name, factor] : factors)
        fmt_append(address, "%s*%d ", name, factor);
    return address + fmt_string("+%x]", displacement);
}

intel_operand read_operand(std::string_view text) {
    intel_operand operand;
    if (text.find(" ptr ") != std::string_view::npos) {
        operand.size = take_until(text, " ");
        if (size_synonyms.contains(operand.size))
            operand.size = size_synonyms.at(operand.size);
        take_until(text, " ");
    }
    const std::string segment = text.find(':') == std::string_view::npos ? "" : take_until(text, ":");
    // A number before the colon means a far pointer, a name means a segment. ds is dropped, so
    // "ds:0x10" and "[0x10]" both give "[+10]".
    if (!segment.empty() && is_digit(segment[0]))
        operand.text = fmt_string("%x:%x", number(segment), number(std::string(text)));
    else if (!segment.empty() || text.starts_with('['))
        operand.text = (segment == "ds" ? "" : segment) + read_address(text.substr(text.starts_with('[') ? 1 : 0));
    else if (is_digit(text[0]))
        operand.text = fmt_string("%x", number(std::string(text)));
    else
        operand.text = text == "st(0)" ? "st" : text;
    return operand;
}

} // namespace

intel_instruction read_intel_syntax(std::string_view original) {
    // text only views this string, so it has to live until the last operand is read.
    const std::string lower_case = to_lower(original);
    std::string_view text = lower_case;
    intel_instruction instruction;
    // Each word lands in mnemonic, and the first that is no prefix stays there.
    while (prefix_words.contains(instruction.mnemonic = take_until(text, " ")))
        instruction.prefix += prefix_words.at(instruction.mnemonic);
    for (std::string operand; !(operand = take_until(text, ",")).empty();)
        instruction.operands.push_back(read_operand(operand));
    return instruction;
}

} // namespace zq::test
