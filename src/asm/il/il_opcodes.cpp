#include "asm/il/il_opcodes.h"

#include "asm/opcode_index.h"

namespace zq {
namespace {

using enum il_operand_type;

// clang-format off
constexpr il_opcode_entry one_byte_rows[] = {
    {0x00, "nop"}, {0x01, "break"}, {0x02, "ldarg.0"}, {0x03, "ldarg.1"}, {0x04, "ldarg.2"}, {0x05, "ldarg.3"},
    {0x06, "ldloc.0"}, {0x07, "ldloc.1"}, {0x08, "ldloc.2"}, {0x09, "ldloc.3"}, {0x0A, "stloc.0"}, {0x0B, "stloc.1"},
    {0x0C, "stloc.2"}, {0x0D, "stloc.3"}, {0x0E, "ldarg.s", short_index}, {0x0F, "ldarga.s", short_index},
    {0x10, "starg.s", short_index}, {0x11, "ldloc.s", short_index}, {0x12, "ldloca.s", short_index},
    {0x13, "stloc.s", short_index}, {0x14, "ldnull"}, {0x15, "ldc.i4.m1"}, {0x16, "ldc.i4.0"}, {0x17, "ldc.i4.1"},
    {0x18, "ldc.i4.2"}, {0x19, "ldc.i4.3"}, {0x1A, "ldc.i4.4"}, {0x1B, "ldc.i4.5"}, {0x1C, "ldc.i4.6"},
    {0x1D, "ldc.i4.7"}, {0x1E, "ldc.i4.8"}, {0x1F, "ldc.i4.s", int8},
    {0x20, "ldc.i4", int32}, {0x21, "ldc.i8", int64}, {0x22, "ldc.r4", float32},
    {0x23, "ldc.r8", float64}, {0x24, "ldptr", int32}, {0x25, "dup"}, {0x26, "pop"},
    {0x27, "jmp", token}, {0x28, "call", token}, {0x29, "calli", token},
    {0x2A, "ret"}, {0x2B, "br.s", short_branch}, {0x2C, "brfalse.s", short_branch}, {0x2D, "brtrue.s", short_branch},
    {0x2E, "beq.s", short_branch}, {0x2F, "bge.s", short_branch}, {0x30, "bgt.s", short_branch},
    {0x31, "ble.s", short_branch}, {0x32, "blt.s", short_branch}, {0x33, "bne.un.s", short_branch},
    {0x34, "bge.un.s", short_branch}, {0x35, "bgt.un.s", short_branch}, {0x36, "ble.un.s", short_branch},
    {0x37, "blt.un.s", short_branch}, {0x38, "br", branch}, {0x39, "brfalse", branch}, {0x3A, "brtrue", branch},
    {0x3B, "beq", branch}, {0x3C, "bge", branch}, {0x3D, "bgt", branch}, {0x3E, "ble", branch}, {0x3F, "blt", branch},
    {0x40, "bne.un", branch}, {0x41, "bge.un", branch}, {0x42, "bgt.un", branch}, {0x43, "ble.un", branch},
    {0x44, "blt.un", branch}, {0x45, "switch", branch_table},
    {0x46, "ldind.i1"}, {0x47, "ldind.u1"}, {0x48, "ldind.i2"}, {0x49, "ldind.u2"}, {0x4A, "ldind.i4"},
    {0x4B, "ldind.u4"}, {0x4C, "ldind.i8"}, {0x4D, "ldind.i"}, {0x4E, "ldind.r4"}, {0x4F, "ldind.r8"},
    {0x50, "ldind.ref"}, {0x51, "stind.ref"}, {0x52, "stind.i1"}, {0x53, "stind.i2"}, {0x54, "stind.i4"},
    {0x55, "stind.i8"}, {0x56, "stind.r4"}, {0x57, "stind.r8"}, {0x58, "add"}, {0x59, "sub"}, {0x5A, "mul"},
    {0x5B, "div"}, {0x5C, "div.un"}, {0x5D, "rem"}, {0x5E, "rem.un"}, {0x5F, "and"}, {0x60, "or"}, {0x61, "xor"},
    {0x62, "shl"}, {0x63, "shr"}, {0x64, "shr.un"}, {0x65, "neg"}, {0x66, "not"}, {0x67, "conv.i1"}, {0x68, "conv.i2"},
    {0x69, "conv.i4"}, {0x6A, "conv.i8"}, {0x6B, "conv.r4"}, {0x6C, "conv.r8"}, {0x6D, "conv.u4"}, {0x6E, "conv.u8"},
    {0x6F, "callvirt", token}, {0x70, "cpobj", token}, {0x71, "ldobj", token},
    {0x72, "ldstr", string}, {0x73, "newobj", token}, {0x74, "castclass", token}, {0x75, "isinst", token},
    {0x76, "conv.r.un"}, {0x77, "ann.data.s", annotation8}, {0x79, "unbox", token},
    {0x7A, "throw"}, {0x7B, "ldfld", token}, {0x7C, "ldflda", token}, {0x7D, "stfld", token}, {0x7E, "ldsfld", token},
    {0x7F, "ldsflda", token}, {0x80, "stsfld", token}, {0x81, "stobj", token},
    {0x82, "conv.ovf.i1.un"}, {0x83, "conv.ovf.i2.un"}, {0x84, "conv.ovf.i4.un"}, {0x85, "conv.ovf.i8.un"},
    {0x86, "conv.ovf.u1.un"}, {0x87, "conv.ovf.u2.un"}, {0x88, "conv.ovf.u4.un"}, {0x89, "conv.ovf.u8.un"},
    {0x8A, "conv.ovf.i.un"}, {0x8B, "conv.ovf.u.un"}, {0x8C, "box", token}, {0x8D, "newarr", token},
    {0x8E, "ldlen"}, {0x8F, "ldelema", token}, {0x90, "ldelem.i1"}, {0x91, "ldelem.u1"}, {0x92, "ldelem.i2"},
    {0x93, "ldelem.u2"}, {0x94, "ldelem.i4"}, {0x95, "ldelem.u4"}, {0x96, "ldelem.i8"}, {0x97, "ldelem.i"},
    {0x98, "ldelem.r4"}, {0x99, "ldelem.r8"}, {0x9A, "ldelem.ref"}, {0x9B, "stelem.i"}, {0x9C, "stelem.i1"},
    {0x9D, "stelem.i2"}, {0x9E, "stelem.i4"}, {0x9F, "stelem.i8"}, {0xA0, "stelem.r4"}, {0xA1, "stelem.r8"},
    {0xA2, "stelem.ref"}, {0xB3, "conv.ovf.i1"}, {0xB4, "conv.ovf.u1"}, {0xB5, "conv.ovf.i2"}, {0xB6, "conv.ovf.u2"},
    {0xB7, "conv.ovf.i4"}, {0xB8, "conv.ovf.u4"}, {0xB9, "conv.ovf.i8"}, {0xBA, "conv.ovf.u8"},
    {0xC2, "refanyval", token}, {0xC3, "ckfinite"}, {0xC6, "mkrefany", token},
    {0xC7, "ann.call", annotation32}, {0xC8, "ann.catch"}, {0xC9, "ann.dead", annotation16},
    {0xCA, "ann.hoisted"}, {0xCB, "ann.hoisted_call"}, {0xCC, "ann.lab"}, {0xCD, "ann.def"},
    {0xCE, "ann.ref.s", annotation8}, {0xCF, "ann.phi", annotation8},
    {0xD0, "ldtoken", token}, {0xD1, "conv.u2"}, {0xD2, "conv.u1"}, {0xD3, "conv.i"}, {0xD4, "conv.ovf.i"},
    {0xD5, "conv.ovf.u"}, {0xD6, "add.ovf"}, {0xD7, "add.ovf.un"}, {0xD8, "mul.ovf"}, {0xD9, "mul.ovf.un"},
    {0xDA, "sub.ovf"}, {0xDB, "sub.ovf.un"}, {0xDC, "endfinally"},
    {0xDD, "leave", branch}, {0xDE, "leave.s", short_branch},
    {0xDF, "stdind.i"}, {0xE0, "conv.u"},
};

constexpr il_opcode_entry prefixed_rows[] = {
    {0x00, "arglist"}, {0x01, "ceq"}, {0x02, "cgt"}, {0x03, "cgt.un"}, {0x04, "clt"}, {0x05, "clt.un"},
    {0x06, "ldftn", token}, {0x07, "ldvirtftn", token}, {0x08, "jmpi", token},
    {0x09, "ldarg", long_index}, {0x0A, "ldarga", long_index}, {0x0B, "starg", long_index}, {0x0C, "ldloc", long_index},
    {0x0D, "ldloca", long_index}, {0x0E, "stloc", long_index},
    {0x0F, "localloc"}, {0x11, "endfilter"}, {0x12, "unaligned.", uint8},
    {0x13, "volatile."}, {0x14, "tail."}, {0x15, "initobj", token},
    {0x16, "ann.live", annotation16}, {0x17, "cpblk"}, {0x18, "initblk"},
    {0x19, "ann.ref", annotation16}, {0x1A, "rethrow"}, {0x1C, "sizeof", token},
    {0x1D, "refanytype"}, {0x22, "ann.data", annotation32}, {0x23, "ann.arg", annotation16},
};
// clang-format on

constexpr auto by_opcode = index_by_opcode(one_byte_rows);
constexpr auto by_second_byte = index_by_opcode(prefixed_rows);

} // namespace

const il_opcode_entry& il_opcode(std::uint8_t opcode) {
    return by_opcode[opcode];
}

const il_opcode_entry& il_prefixed_opcode(std::uint8_t second_byte) {
    return by_second_byte[second_byte];
}

std::uint32_t il_operand_size(il_operand_type type) {
    switch (type) {
    case none: break;
    case int8:
    case uint8:
    case short_index:
    case short_branch:
    case annotation8: return sizeof(std::uint8_t);
    case long_index:
    case annotation16: return sizeof(std::uint16_t);
    case int32:
    case float32:
    case branch:
    case branch_table:
    case token:
    case string:
    case annotation32: return sizeof(std::uint32_t);
    case int64:
    case float64: return sizeof(std::uint64_t);
    }
    return 0;
}

} // namespace zq
