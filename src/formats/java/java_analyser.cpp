/*
 * Sets up the analysis of a class's methods and writes the text around them. After init has taken
 * the sections, begin_analysis puts the class heading at address 0, gives each method a signature
 * comment and a label, and queues its first address. The disassembler comes back through two
 * callbacks for the text of constants and the bounds of a method.
 */
#include "formats/java/java_analyser.h"

#include "analyser/adapters/analy_java.h"
#include "formats/java/java_text.h"

namespace zq {
namespace {

constexpr std::string_view method_rule = ";----------------------------------------------";

// Leaves room in a label for the address that tells methods of one name apart.
constexpr std::size_t max_label_prefix = 240;

std::string class_heading(const class_file& parsed) {
    const auto name_of = [&](std::uint16_t index) { return java_shown_name(java_class_name_at(parsed, index)); };
    std::string text = fmt_string("; %s%s %s extends %s", java_access_flags_text(parsed.access_flags),
                                  parsed.access_flags & java_interface_flag ? "interface" : "class",
                                  name_of(parsed.this_class), name_of(parsed.super_class));
    const std::vector<std::uint16_t>& interfaces = parsed.interfaces.items;
    if (!interfaces.empty())
        text += " implements";
    // The length test ends the loop early for a class with a huge list of interfaces, and fmt_cut
    // then bounds the whole heading.
    for (std::size_t i = 0; i < interfaces.size() && text.size() < max_java_text; ++i)
        fmt_append(text, " %s%c", name_of(interfaces[i]), i + 1 < interfaces.size() ? ',' : ' ');
    return fmt_cut(max_java_text, "%s {", text);
}

} // namespace

// Keeps a pointer to shared, which must therefore outlive the analyser. Each section is one
// method's bytecode.
void ClassAnalyser::init(const zq_class_shared& shared, zq_streamfile& file) {
    shared_ = &shared;
    format_analyser::init(file, address_kind::flat32, shared.sections);
    for (const image_section& method : sections().sections())
        add_section_areas(method);
}

// From address 0, which has the class's banner.
listing_range ClassAnalyser::image_range() const {
    return {create_address(), format_analyser::image_range().high};
}

void ClassAnalyser::begin_analysis() {
    add_symbol_banner(create_address(), class_heading(shared_->parsed));
    for (const ClassMethod& method : shared_->methods)
        add_method(method);
    // By now the methods are queued, so the base class starts with work to do.
    Analyser::begin_analysis();
}

void ClassAnalyser::add_method(const ClassMethod& method) {
    const class_file& parsed = shared_->parsed;
    const class_member& member = parsed.methods.items[method.index];
    const std::string_view name = java_utf8_at(parsed, member.name_index);
    const std::string signature =
        java_method_signature_text(java_class_name_at(parsed, parsed.this_class),
                                   {name, java_utf8_at(parsed, member.descriptor_index)}, member.access_flags);
    const Address at = make_address(method.code_offset);
    add_comment_lines(at, {"", method_rule, "; " + signature, method_rule});
    // The label takes only the shown and shortened name, while the comment above it has the full
    // signature.
    add_auto_label(at, java_shown_name(name, max_label_prefix), LabelKind::function);
    queue_address(at, at);
}

// The place of a method without bytecode counts too, though it has no file data.
Address ClassAnalyser::address_at_file_offset(file_offset offset) const {
    // The comparison refuses an offset that does not survive as a flat32 address, such as
    // 0x100000010 cut to 0x10.
    const Address at = make_address(offset);
    return at.value() == offset && is_valid_address(at) ? at : invalid_addr;
}

// Both callbacks hold this, so the disassembler must not be used after the analyser is gone.
// method_at gives nothing for an address outside the methods.
owned<AnalyDisassembler> ClassAnalyser::create_analy_disassembler() {
    const auto constant_text = [this](std::uint16_t index) { return java_constant_text(shared_->parsed, index); };
    const auto method_at = [this](std::uint32_t address) -> std::optional<java_code_range> {
        const image_section* const method = sections().section_at(make_address(address));
        if (!method)
            return std::nullopt;
        return java_code_range{low_dword(method->start.value()), low_dword(method->end().value())};
    };
    return make<AnalyJavaDisassembler>(*this, java_callbacks{constant_text, method_at});
}

} // namespace zq
