#pragma once
// What every processor's disassembler offers: bytes to an instruction record, and a record to text.

#include "asm/cpu_address.h"
#include "asm/instruction_style.h"
#include "core/bytes.h"
#include "core/object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zq {

// The base of the processors' instruction records. A record goes only to the kind of disassembler that made it;
// code that knows the processor reaches the fields by static_cast.
struct instruction_record {
    virtual ~instruction_record() = default;

protected:
    instruction_record() = default;
    instruction_record(const instruction_record&) = default;
    instruction_record& operator=(const instruction_record&) = default;
};

// All in bytes. To find n earlier lines, step back max(n * look_back_per_line, min_look_back) and decode forward.
struct instruction_limits {
    std::size_t min_length;
    std::size_t max_length;
    std::size_t min_look_back;
    std::size_t look_back_per_line;
};

// A disassembler never fails: bytes that are no instruction, or too few for one, give a record that is not valid and
// that formats as data.
class Disassembler : public Object {
public:
    // Reads nothing outside `code` and allocates nothing. The record lasts until the next decode.
    virtual instruction_record& decode_instruction(byte_span code, CpuAddress address) = 0;
    virtual std::unique_ptr<instruction_record> copy_instruction(const instruction_record& record) const = 0;

    virtual std::size_t instruction_size(const instruction_record& record) const = 0;
    virtual bool is_valid_instruction(const instruction_record& record) const = 0;
    // Selects the next instruction of a record that holds several; false, and back to the first, after the last.
    virtual bool next_in_bundle(instruction_record& /*record*/) const { return false; }

    virtual instruction_limits length_limits() const = 0;
    virtual std::string_view name() const = 0;

    // The text lasts until the next formatting call.
    std::string_view format_instruction(const instruction_record& record, instruction_style style,
                                        std::string_view format) {
        text_.clear();
        write_instruction(text_, record, style, format);
        return text_;
    }
    std::string_view format_instruction_default(const instruction_record& record, instruction_style style) {
        return format_instruction(record, style, default_instruction_format);
    }

protected:
    // Writes into the empty `out`, with the help of asm/instruction_text.h and lookup_symbol. A processor with a fixed
    // layout ignores `format`.
    virtual void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                                   std::string_view format) = 0;

private:
    std::string text_;
};

} // namespace zq
