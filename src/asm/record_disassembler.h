#pragma once
// What disassemblers do alike when their record is a plain value with a `size` and a `valid` flag.

#include "asm/disassembler.h"

namespace zq {

template <class Record> class record_disassembler : public Disassembler {
public:
    static const Record& fields_of(const instruction_record& record) { return static_cast<const Record&>(record); }

    std::unique_ptr<instruction_record> copy_instruction(const instruction_record& record) const final {
        return std::make_unique<Record>(fields_of(record));
    }
    std::size_t instruction_size(const instruction_record& record) const final { return fields_of(record).size; }
    bool is_valid_instruction(const instruction_record& record) const final { return fields_of(record).valid; }

protected:
    // The one record that decode_instruction fills and returns, as it is or cleared.
    Record& own_record() { return record_; }
    Record& fresh_record() { return record_ = Record{}; }

private:
    Record record_;
};

} // namespace zq
