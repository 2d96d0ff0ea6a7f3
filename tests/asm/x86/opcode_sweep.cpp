/*
 * Builds a fixed list of x86 byte sequences, once, on first use. sweep_builder pairs opcodes with
 * a spread of ModRM bytes, tries all SIB bytes on one mov, and fills each case up to 15 bytes from
 * a generator with a constant seed. All cases draw on that one generator, so adding or reordering
 * some changes the filler of those after them.
 */
#include "asm/x86/opcode_sweep.h"

#include "core/format.h"
#include "support/files.h"

#include <algorithm>
#include <random>

namespace zq::test {
namespace {

constexpr std::size_t case_length = 15;
constexpr unsigned mov_from_memory = 0x8b;

bool is_prefix_or_escape(unsigned byte) {
    static const byte_vector bytes = from_hex("0f 26 2e 36 3e 64 65 66 67 f0 f2 f3");
    return std::ranges::find(bytes, byte) != bytes.end();
}

class sweep_builder {
public:
    // A step of up to 8 meets every pair of ModRM.mod and ModRM.reg.
    void add_all_opcodes(const byte_vector& prefixes, unsigned modrm_step) {
        for (unsigned byte = 0; byte < byte_value_count; ++byte) {
            // With x87 opcodes the whole ModRM byte can select the instruction, so a step of 1
            // tries all 256 values.
            const bool is_x87 = byte >= 0xd8 && byte <= 0xdf;
            if (!is_prefix_or_escape(byte))
                add_opcode(prefixes, byte, is_x87 || byte == mov_from_memory ? 1 : modrm_step);
            add_opcode(prefixes, 0x0f00 | byte, modrm_step);
        }
    }

    void add_all_sib_bytes(const byte_vector& prefixes) {
        // With 32-bit addressing an rm field of 4 calls for a SIB byte; these three have mod 0, 1
        // and 2.
        for (const std::uint8_t modrm : {0x04, 0x44, 0x84}) {
            for (unsigned sib = 0; sib < byte_value_count; ++sib) {
                // The reference lasts only until the next add, which may reallocate cases.
                sweep_case& added = add(prefixes, mov_from_memory, modrm);
                added.code[added.head] = static_cast<std::uint8_t>(sib);
            }
        }
    }

    std::vector<sweep_case> cases;

private:
    void add_opcode(const byte_vector& prefixes, unsigned opcode, unsigned modrm_step) {
        // Starting at the remainder shifts the sample from opcode to opcode: 0x90 with a step of
        // 67 gets 0a, 4d, 90 and d3.
        for (unsigned modrm = opcode % modrm_step; modrm < byte_value_count; modrm += modrm_step)
            add(prefixes, opcode, static_cast<std::uint8_t>(modrm));
    }

    sweep_case& add(const byte_vector& prefixes, unsigned opcode, std::uint8_t modrm) {
        byte_vector code = prefixes;
        if (opcode >= byte_value_count)
            code.push_back(0x0f);
        code.push_back(static_cast<std::uint8_t>(opcode));
        code.push_back(modrm);
        const std::size_t head = code.size();
        while (code.size() < case_length)
            code.push_back(next_byte());
        return cases.emplace_back(
            sweep_case{code, head, prefixes.empty() ? std::uint8_t{} : prefixes[0], opcode, modrm});
    }

    // Half of them lie on the edges where sizes and signs change.
    std::uint8_t next_byte() {
        constexpr std::uint8_t edges[]{0x00, 0x00, 0xff, 0xff, 0x7f, 0x80};
        return random_() % 2 ? edges[random_() % std::size(edges)] : static_cast<std::uint8_t>(random_());
    }

    std::mt19937 random_;
};

} // namespace

const std::vector<sweep_case>& opcode_sweep() {
    static const std::vector<sweep_case> cases = [] {
        sweep_builder builder;
        for (const char* prefixes : {"", "66", "67"})
            builder.add_all_opcodes(from_hex(prefixes), 7);
        for (const char* prefixes : {"66 67 26", "64", "f0", "f2", "f3"})
            builder.add_all_opcodes(from_hex(prefixes), 67);
        // SIB bytes exist only with 32-bit addressing, which 32-bit code has without a prefix and
        // 16-bit code has with 67.
        for (const char* prefixes : {"", "67"})
            builder.add_all_sib_bytes(from_hex(prefixes));
        // A member is not moved implicitly on return; without std::move the whole vector would be
        // copied.
        return std::move(builder.cases);
    }();
    return cases;
}

std::string to_hex(byte_span code) {
    std::string text;
    for (const std::uint8_t byte : code)
        fmt_append(text, text.empty() ? "%02x" : " %02x", byte);
    return text;
}

} // namespace zq::test
