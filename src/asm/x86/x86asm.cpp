#include "asm/x86/x86asm.h"

#include "asm/x86/x86_encoder.h"
#include "asm/x86/x86_encoding.h"
#include "core/format.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zq {
namespace {

// One form of an instruction: an entry with a mnemonic, and the way there.
struct instruction_form {
    const x86_opcode_entry* entry;
    x86_opcode_path path;
    bool is_x87;
};

x86_opcode_path step(x86_opcode_path path, x86_escape escape, std::uint8_t index) {
    const int mod = index < x86_group_size ? x86_mod_plain : x86_mod_register;
    if (escape == x86_escape::two_byte)
        path.opcode.push_back(index);
    else if (escape == x86_escape::rm_group)
        *path.modrm |= index;
    else
        path.modrm = join_fields(mod, index % x86_group_size, 0);
    return path;
}

std::size_t entries_after(x86_escape escape) {
    switch (escape) {
    case x86_escape::none: return 0;
    case x86_escape::two_byte: return x86_map_size;
    case x86_escape::x87: return 2 * x86_group_size;
    default: return x86_group_size;
    }
}

void collect_forms(std::vector<instruction_form>& forms, const instruction_form& form) {
    const x86_opcode_entry& entry = *form.entry;
    if (!entry.mnemonic.empty() && !entry.is_reserved)
        forms.push_back(form);
    for (std::size_t i = 0; i < entries_after(entry.escape); ++i)
        collect_forms(forms, {entry.next + i, step(form.path, entry.escape, static_cast<std::uint8_t>(i)),
                              form.is_x87 || entry.escape == x86_escape::x87});
}

// The one-byte opcodes come first.
const std::vector<instruction_form>& all_forms() {
    static const std::vector<instruction_form> all = [] {
        std::vector<instruction_form> forms;
        for (std::size_t opcode = 0; opcode < x86_map_size; ++opcode)
            collect_forms(forms, {&x86_one_byte_map[opcode], {{static_cast<std::uint8_t>(opcode)}}, false});
        std::ranges::stable_sort(forms, {}, [](const instruction_form& form) { return form.path.opcode.size(); });
        return forms;
    }();
    return all;
}

bool is_spelt(std::string_view mnemonic, x86_size operand_size, std::string_view typed) {
    if (!mnemonic.ends_with(x86_size_placeholder))
        return mnemonic == typed;
    mnemonic.remove_suffix(x86_size_placeholder.size());
    return typed.ends_with(mnemonic_suffix(operand_size)) && typed.substr(0, typed.size() - 1) == mnemonic;
}

bool depends_on_operand_size(const x86_opcode_entry& entry) {
    return entry.mnemonic.ends_with(x86_size_placeholder) ||
           std::ranges::any_of(entry.operands, [](x86_operand_spec spec) {
               return size_in_bytes(spec.letter, x86_size::bits16) != size_in_bytes(spec.letter, x86_size::bits32);
           });
}

// With the other operand size a branch costs a prefix, and its target is cut to 16 bits or not: it may reach what
// this size does not, in the same 64 KiB as well as in other.
bool is_relative_branch(const x86_opcode_entry& entry) {
    return entry.operands[0].code == X86_OPSPEC_RELATIVE;
}

// Branches that count down or test cx or ecx, whichever the address size picks. Their text names neither.
constexpr std::array<std::string_view, 4> counting_branches = {"loopnz", "loopz", "loop", "jcxz"};

bool counts_with_address_size(const x86_opcode_entry& entry) {
    return std::ranges::find(counting_branches, entry.mnemonic) != counting_branches.end();
}

class candidate_search {
public:
    candidate_search(const x86_asm_instruction& instruction, x86_mode setting, std::uint32_t address)
        : instruction_(instruction), setting_(setting), address_(address) {}

    // False if the form has another mnemonic.
    bool try_form(const instruction_form& form) {
        const x86_size usual = setting_.operand_size;
        const bool spelt_as_usual = is_spelt(form.entry->mnemonic, usual, instruction_.mnemonic);
        const bool spelt_as_other = is_spelt(form.entry->mnemonic, other_size(usual), instruction_.mnemonic);

        const std::size_t found_before = candidates.size();
        const bool fitted = spelt_as_usual && try_operand_size(form, usual);
        const bool may_change_size = depends_on_operand_size(*form.entry) || is_relative_branch(*form.entry);
        if (spelt_as_other && may_change_size && (!fitted || may_mean_both_operand_sizes()))
            try_operand_size(form, other_size(usual));
        if (spelt_as_usual && is_relative_branch(*form.entry) && candidates.size() == found_before)
            try_address_size_prefix(form);
        return spelt_as_usual || spelt_as_other;
    }

    std::vector<encoding_candidate> candidates;

private:
    bool has_operand(x86_operand_type type) const {
        return std::ranges::find(instruction_.op, type, &x86_operand::type) != instruction_.op.end();
    }

    // In 32-bit code, a far pointer with a small offset does not tell how wide a call it is.
    bool may_mean_both_operand_sizes() const {
        return has_operand(X86_OPTYPE_MEMORY) ||
               (has_operand(X86_OPTYPE_FAR_POINTER) && setting_.operand_size == x86_size::bits32);
    }

    bool try_operand_size(const instruction_form& form, x86_size operand_size) {
        const std::size_t found_before = candidates.size();
        if (instruction_.address_size || !has_operand(X86_OPTYPE_MEMORY)) {
            attempt(form, {operand_size, instruction_.address_size.value_or(setting_.address_size)});
        } else {
            const x86_size first = form.is_x87 ? x86_size::bits16 : setting_.address_size;
            attempt(form, {operand_size, first});
            attempt(form, {operand_size, other_size(first)});
        }
        return candidates.size() > found_before;
    }

    // The last resort of a branch at the edge of its reach: an address-size prefix moves its end by one byte. Not for
    // loop and jcxz, to which it would give the other counter register, unseen in their text.
    void try_address_size_prefix(const instruction_form& form) {
        if (counts_with_address_size(*form.entry))
            return;
        const x86_size address_size = other_size(setting_.address_size);
        if (!attempt(form, {setting_.operand_size, address_size}))
            attempt(form, {other_size(setting_.operand_size), address_size});
    }

    bool attempt(const instruction_form& form, x86_mode sizes) {
        auto code = x86_encode(instruction_, {*form.entry, form.path, setting_, sizes, address_});
        if (code)
            candidates.push_back(std::move(*code));
        return code.has_value();
    }

    const x86_asm_instruction& instruction_;
    x86_mode setting_;
    std::uint32_t address_;
};

} // namespace

void x86asm::init(x86_mode mode) {
    Assembler::init();
    mode_ = mode;
}

std::unique_ptr<parsed_instruction> x86asm::parse_instruction(std::string_view text) {
    auto instruction = std::make_unique<x86_asm_instruction>();
    if (const auto unknown = x86_parse(*instruction, text, resolver())) {
        set_error(fmt_string("unknown symbol '%s'", *unknown));
        return nullptr;
    }
    return instruction;
}

std::vector<encoding_candidate> x86asm::encode_instruction(const parsed_instruction& parsed, CpuAddress address) {
    const auto& instruction = static_cast<const x86_asm_instruction&>(parsed);
    candidate_search search(instruction, mode_, address.offset());
    bool is_known = false;
    for (const instruction_form& form : all_forms())
        is_known |= search.try_form(form);
    if (search.candidates.empty())
        set_error(is_known ? "invalid operand(s)" : fmt_string("unknown command '%s'", instruction.mnemonic));
    return std::move(search.candidates);
}

} // namespace zq
