#include "analyser/output/line_generator.h"

#include "analyser/analyser.h"
#include "analyser/label_names.h"
#include "asm/symbol_hook.h"
#include "core/byte_order.h"
#include "core/escape.h"
#include "core/format.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zq {
namespace {

constexpr std::size_t max_element_length = 1024;
constexpr std::size_t xref_column = 32;
constexpr std::size_t xrefs_per_line = 3;
constexpr std::size_t most_xrefs_listed = 20;
constexpr std::size_t most_string_characters = 100;
constexpr std::string_view code_indent = "  ";

// What the symbol hook answers: this character, then the digit of the link that it stands for.
constexpr char link_placeholder = '\x01';

std::optional<element_kind> kind_of_highlight(char letter) {
    switch (static_cast<highlight_kind>(letter)) {
    case highlight_kind::normal: return element_kind::code;
    case highlight_kind::comment: return element_kind::comment;
    case highlight_kind::number: return element_kind::number;
    case highlight_kind::symbol: return element_kind::symbol;
    case highlight_kind::string: return element_kind::string;
    }
    return std::nullopt;
}

class line_generator {
public:
    line_generator(const Analyser& analyser, Address at, instruction_style style)
        : analyser_(analyser), at_(at), style_(style), location_(analyser.find_location(at)) {}

    OutAddr generate() {
        if (location_) {
            put_comments();
            put_label_and_xrefs();
        }
        begin_code_line();
        const std::uint64_t bytes = is_code() ? put_code() : analyser_.is_valid_address(at_) ? put_data() : put_gap();
        lines_.back().bytes = bytes;
        return {std::move(lines_), address_behind(bytes)};
    }

private:
    bool shows(listing_option option) const { return has(analyser_.options(), option); }
    LocationType type() const { return location_ ? location_->type : LocationType{}; }

    void begin_line() { lines_.emplace_back(); }

    void begin_code_line() {
        begin_line();
        put(element_kind::code, code_indent);
    }

    void put(element_kind kind, std::string_view text, Address target = invalid_addr) {
        if (!text.empty())
            lines_.back().elements.push_back({kind, std::string(text.substr(0, max_element_length)), target});
    }

    void put_comments() {
        if (!shows(listing_option::comments))
            return;
        for (const std::string& comment : location_->comments) {
            begin_line();
            put(element_kind::comment, comment);
        }
    }

    void put_label_and_xrefs() {
        const bool with_label = location_->label && shows(listing_option::labels);
        const bool with_xrefs = !location_->xrefs.empty() && shows(listing_option::xrefs);
        std::size_t column = 0;
        if (with_label) {
            begin_line();
            put(element_kind::label, location_->label->name + ':');
            column = location_->label->name.size() + 1;
        }
        if (!with_xrefs)
            return;
        if (!with_label || column >= xref_column) {
            begin_line();
            column = 0;
        }
        put(element_kind::comment, std::string(xref_column - column, ' '));
        if (const std::size_t count = location_->xrefs.size();
            count > most_xrefs_listed && shows(listing_option::collapse_xrefs))
            put(element_kind::xrefs_link, fmt_string("<< show xrefs (%d) >>", count), at_);
        else
            put_xrefs();
    }

    void put_xrefs() {
        std::size_t listed = 0;
        for (const auto& [from, kind] : location_->xrefs) {
            if (listed % xrefs_per_line == 0) {
                if (listed > 0) {
                    begin_line();
                    put(element_kind::comment, std::string(xref_column, ' '));
                }
                put(element_kind::comment, ";xref");
            }
            put(element_kind::comment, std::string{' ', xref_kind_char(kind)});
            put(element_kind::address_link, from.format_text(), from);
            ++listed;
        }
    }

    bool is_code() const {
        return analyser_.is_initialized(at_) && (type().kind == type_kind::code || analyser_.is_code_address(at_));
    }

    // The put functions from here on answer how many bytes they cover.

    std::uint64_t put_code() {
        Disassembler* const disasm = analyser_.disasm();
        instruction_record* const record = analyser_.decode_at(at_, analyser_.room_for_instruction(at_));
        if (!record)
            return put_byte();

        const scoped_symbol_hook hook([this](CpuAddress target) { return link_for(analyser_.address_of_cpu(target)); });
        for (;;) {
            links_.clear();
            put_instruction(disasm->format_instruction_default(*record, style_));
            if (!disasm->next_in_bundle(*record))
                return std::max<std::size_t>(disasm->instruction_size(*record), 1);
            begin_code_line();
        }
    }

    std::optional<std::string> link_for(Address target) {
        if (!shows(listing_option::symbolic_operands))
            return std::nullopt;
        const Symbol* const label = analyser_.label_at(target);
        if (!label && !analyser_.is_valid_address(target))
            return std::nullopt;
        const auto digit = static_cast<char>('0' + links_.size());
        links_.push_back(
            {element_kind::address_link, label ? label->name : target.format_text(AddressFormat::suffix_h), target});
        return std::string{link_placeholder, digit};
    }

    const out_element* link_at(std::string_view text) const {
        if (text.size() < 2 || text[0] != link_placeholder)
            return nullptr;
        const auto index = static_cast<std::size_t>(text[1] - '0');
        return index < links_.size() ? &links_[index] : nullptr;
    }

    // Takes the disassembler's text apart at its highlight escapes and at the placeholders of links.
    void put_instruction(std::string_view text) {
        const bool has_escapes = has(style_, instruction_style::highlight);
        element_kind kind = element_kind::code;
        std::string run;
        while (!text.empty()) {
            std::size_t taken = 2;
            if (const out_element* const link = link_at(text)) {
                put(kind, std::exchange(run, {}));
                put(link->kind, link->text, link->target);
            } else if (has_escapes && text.starts_with(highlight_introducer) &&
                       text.size() > highlight_introducer.size()) {
                put(kind, std::exchange(run, {}));
                kind = kind_of_highlight(text[highlight_introducer.size()]).value_or(kind);
                taken = highlight_introducer.size() + 1;
            } else {
                // An escaped backslash cannot begin a highlight escape.
                taken = text.starts_with("\\\\") ? 2 : 1;
                run += text.substr(0, taken);
            }
            text.remove_prefix(taken);
        }
        put(kind, run);
    }

    std::uint64_t put_data() {
        switch (type().kind) {
        case type_kind::integer:
        case type_kind::floating: put_integer(static_cast<int_subtype>(type().subtype)); return type().length;
        case type_kind::array: put_string(); return type().length;
        default: return put_byte();
        }
    }

    std::size_t read(mutable_byte_span buffer) const {
        return analyser_.is_initialized(at_) ? analyser_.read_bytes(at_, buffer) : 0;
    }

    std::optional<std::uint64_t> read_integer(std::size_t size) const {
        std::array<std::uint8_t, sizeof(std::uint64_t)> buffer{};
        const auto bytes = std::span(buffer).first(size);
        if (read(bytes) < size)
            return std::nullopt;
        return read_int64_in_order(bytes, byte_order::little_endian);
    }

    std::uint64_t put_byte() {
        if (const auto value = read_integer(1)) {
            put(element_kind::code, "db      ");
            put(element_kind::number, fmt_string("%02xh ", *value));
            put(element_kind::comment,
                std::string("; '") + static_cast<char>(std::max<std::uint64_t>(*value, ' ')) + '\'');
        } else {
            put(element_kind::code, "db      ??");
        }
        return 1;
    }

    void put_integer(int_subtype subtype) {
        switch (subtype) {
        case int_subtype::word: put_number(subtype, "dw      ", "%04xh", "dw      ????"); return;
        case int_subtype::dword: put_number(subtype, "dd      ", "%08xh", "dd      ????????"); return;
        case int_subtype::qword: put_number(subtype, "dq      ", "%016qxh", "db      ??"); return;
        default: put_byte(); return;
        }
    }

    void put_number(int_subtype subtype, std::string_view directive, const char* format, std::string_view unknown) {
        const auto value = read_integer(size_of(subtype));
        put(element_kind::code, value ? directive : unknown);
        if (value)
            put(element_kind::number, fmt_string(format, *value));
    }

    void put_string() {
        std::array<std::uint8_t, most_string_characters> buffer{};
        const std::size_t count = read(std::span(buffer).first(std::min<std::size_t>(type().length, buffer.size())));
        if (count == 0) {
            put(element_kind::code, "db      ?");
            return;
        }
        const std::string escaped = escape_c_bytes(std::span(buffer).first(count), "\"", high_bytes::keep);
        put(element_kind::code, "db      ");
        put(element_kind::string, '"' + escaped.substr(0, most_string_characters) + '"');
    }

    std::uint64_t put_gap() {
        const auto distance = analyser_.next_valid_address(at_).difference(at_);
        if (!distance || *distance <= 0)
            return put_byte();
        put(element_kind::code, fmt_string("db      ?? * %qd", *distance));
        return static_cast<std::uint64_t>(*distance);
    }

    // Behind the last byte of a segment the listing goes on with the next segment.
    Address address_behind(std::uint64_t bytes) const {
        const Address behind = at_.plus(static_cast<std::int64_t>(bytes));
        if (!at_.is_segmented() || (behind.is_valid() && analyser_.is_valid_address(at_)))
            return behind;
        const Address from = behind.is_valid() ? behind : analyser_.make_address(at_.segment_end().value() + 1);
        const Address next_valid = analyser_.next_valid_address(from);
        return next_valid > at_ && next_valid.segment() != at_.segment() ? next_valid : behind;
    }

    const Analyser& analyser_;
    const Address at_;
    const instruction_style style_;
    const Location* const location_;
    std::vector<OutLine> lines_;
    std::vector<out_element> links_; // of the instruction being formatted
};

} // namespace

OutAddr generate_lines(const Analyser& analyser, Address at, instruction_style style) {
    return line_generator(analyser, at, style).generate();
}

} // namespace zq
