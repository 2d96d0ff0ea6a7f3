#pragma once
// The x86 disassembler for Windows virtual device drivers: it shows their calls to each other's services by name.

#include "asm/x86/x86dis.h"

namespace zq {

class x86dis_vxd : public x86dis {
public:
    static constexpr object_id_t class_id = make_id("DIS\x06");

    x86_instruction& decode_instruction(byte_span code, CpuAddress address) override;

    object_id_t object_id() const override { return class_id; }
};

} // namespace zq
