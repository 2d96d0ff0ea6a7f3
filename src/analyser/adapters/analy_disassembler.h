#pragma once
// A processor adapter: what the analyser knows about one instruction set.

#include "analyser/address.h"
#include "asm/disassembler.h"
#include "core/object.h"

#include <cstdint>

namespace zq {

class Analyser;

enum class BranchKind : std::uint8_t { none, jump, ret, call, conditional_jump };

// `on` while following the code: the adapter may record what the branch reads. `off` for a mere look ahead.
enum class target_checking : bool { off, on };

// A format analyser makes its adapter with make<T>(*this, settings...). One that is loaded from a state file is only
// compared with that one and never used, so settings that cannot be stored, such as callbacks, need not be.
//
// The records handed in are valid ones, from a disassembler that create_disassembler() made.
class AnalyDisassembler : public Object {
public:
    void init(Analyser& analyser) { analyser_ = &analyser; }

    virtual owned<Disassembler> create_disassembler() const = 0;

    virtual BranchKind branch_kind(const instruction_record& record) const = 0;

    // Invalid when there is no usable target. Analyser::address_of_cpu gives an address of the image's kind.
    virtual Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) = 0;

    // Records the data that an instruction other than a branch refers to.
    virtual void examine_operands(const instruction_record& /*record*/) {}

    // Whether the disassembler reads both words of a CpuAddress as one number.
    virtual bool has_64bit_addresses() const { return false; }

protected:
    Analyser& analyser() const { return *analyser_; }

private:
    Analyser* analyser_ = nullptr;
};

} // namespace zq
