/*
 * Holds the mnemonic and up to two operand kinds for the one-byte Java opcodes and answers lookups
 * from a 256-entry array. The array is built at compile time from rows that name their own opcode,
 * so the order of the rows does not matter, and of two rows with the same opcode the later one
 * would win. An opcode without a row, such as 0xDC, keeps a default entry with an empty mnemonic,
 * which the decoder treats as undefined. The operand kinds decide how many bytes the decoder
 * reads, so a wrong kind in a row also shifts whatever is decoded after that instruction.
 */
#include "asm/java/java_opcodes.h"

#include "asm/opcode_index.h"

namespace zq {
namespace {

using enum java_operand_code;

// clang-format off
constexpr java_opcode_entry rows[] = {
    {0x00, "nop"}, {0x01, "aconst_null"}, {0x02, "iconst_m1"}, {0x03, "iconst_0"}, {0x04, "iconst_1"},
    {0x05, "iconst_2"}, {0x06, "iconst_3"}, {0x07, "iconst_4"}, {0x08, "iconst_5"}, {0x09, "lconst_0"},
    {0x0A, "lconst_1"}, {0x0B, "fconst_0"}, {0x0C, "fconst_1"}, {0x0D, "fconst_2"}, {0x0E, "dconst_0"},
    {0x0F, "dconst_1"}, {0x10, "bipush", byte}, {0x11, "sipush", word},
    {0x12, "ldc", constant}, {0x13, "ldc_w", long_constant}, {0x14, "ldc2_w", long_constant},
    {0x15, "iload", local}, {0x16, "lload", local}, {0x17, "fload", local}, {0x18, "dload", local},
    {0x19, "aload", local}, {0x1A, "iload_0"}, {0x1B, "iload_1"}, {0x1C, "iload_2"}, {0x1D, "iload_3"},
    {0x1E, "lload_0"}, {0x1F, "lload_1"}, {0x20, "lload_2"}, {0x21, "lload_3"}, {0x22, "fload_0"}, {0x23, "fload_1"},
    {0x24, "fload_2"}, {0x25, "fload_3"}, {0x26, "dload_0"}, {0x27, "dload_1"}, {0x28, "dload_2"}, {0x29, "dload_3"},
    {0x2A, "aload_0"}, {0x2B, "aload_1"}, {0x2C, "aload_2"}, {0x2D, "aload_3"}, {0x2E, "iaload"}, {0x2F, "laload"},
    {0x30, "faload"}, {0x31, "daload"}, {0x32, "aaload"}, {0x33, "baload"}, {0x34, "caload"}, {0x35, "saload"},
    {0x36, "istore", local}, {0x37, "lstore", local}, {0x38, "fstore", local}, {0x39, "dstore", local},
    {0x3A, "astore", local}, {0x3B, "istore_0"}, {0x3C, "istore_1"}, {0x3D, "istore_2"}, {0x3E, "istore_3"},
    {0x3F, "lstore_0"}, {0x40, "lstore_1"}, {0x41, "lstore_2"}, {0x42, "lstore_3"}, {0x43, "fstore_0"},
    {0x44, "fstore_1"}, {0x45, "fstore_2"}, {0x46, "fstore_3"}, {0x47, "dstore_0"}, {0x48, "dstore_1"},
    {0x49, "dstore_2"}, {0x4A, "dstore_3"}, {0x4B, "astore_0"}, {0x4C, "astore_1"}, {0x4D, "astore_2"},
    {0x4E, "astore_3"}, {0x4F, "iastore"}, {0x50, "lastore"}, {0x51, "fastore"}, {0x52, "dastore"}, {0x53, "aastore"},
    {0x54, "bastore"}, {0x55, "castore"}, {0x56, "sastore"}, {0x57, "pop"}, {0x58, "pop2"}, {0x59, "dup"},
    {0x5A, "dup_x1"}, {0x5B, "dup_x2"}, {0x5C, "dup2"}, {0x5D, "dup2_x1"}, {0x5E, "dup2_x2"}, {0x5F, "swap"},
    {0x60, "iadd"}, {0x61, "ladd"}, {0x62, "fadd"}, {0x63, "dadd"}, {0x64, "isub"}, {0x65, "lsub"}, {0x66, "fsub"},
    {0x67, "dsub"}, {0x68, "imul"}, {0x69, "lmul"}, {0x6A, "fmul"}, {0x6B, "dmul"}, {0x6C, "idiv"}, {0x6D, "ldiv"},
    {0x6E, "fdiv"}, {0x6F, "ddiv"}, {0x70, "irem"}, {0x71, "lrem"}, {0x72, "frem"}, {0x73, "drem"}, {0x74, "ineg"},
    {0x75, "lneg"}, {0x76, "fneg"}, {0x77, "dneg"}, {0x78, "ishl"}, {0x79, "lshl"}, {0x7A, "ishr"}, {0x7B, "lshr"},
    {0x7C, "iushr"}, {0x7D, "lushr"}, {0x7E, "iand"}, {0x7F, "land"}, {0x80, "ior"}, {0x81, "lor"}, {0x82, "ixor"},
    {0x83, "lxor"}, {0x84, "iinc", local, increment}, {0x85, "i2l"}, {0x86, "i2f"}, {0x87, "i2d"}, {0x88, "l2i"},
    {0x89, "l2f"}, {0x8A, "l2d"}, {0x8B, "f2i"}, {0x8C, "f2l"}, {0x8D, "f2d"}, {0x8E, "d2i"}, {0x8F, "d2l"},
    {0x90, "d2f"}, {0x91, "i2b"}, {0x92, "i2c"}, {0x93, "i2s"}, {0x94, "lcmp"}, {0x95, "fcmpl"}, {0x96, "fcmpg"},
    {0x97, "dcmpl"}, {0x98, "dcmpg"}, {0x99, "ifeq", branch}, {0x9A, "ifne", branch}, {0x9B, "iflt", branch},
    {0x9C, "ifge", branch}, {0x9D, "ifgt", branch}, {0x9E, "ifle", branch}, {0x9F, "if_icmpeq", branch},
    {0xA0, "if_icmpne", branch}, {0xA1, "if_icmplt", branch}, {0xA2, "if_icmpge", branch}, {0xA3, "if_icmpgt", branch},
    {0xA4, "if_icmple", branch}, {0xA5, "if_acmpeq", branch}, {0xA6, "if_acmpne", branch}, {0xA7, "goto", branch},
    {0xA8, "jsr", branch}, {0xA9, "ret", local}, {0xAA, "tableswitch", table_switch},
    {0xAB, "lookupswitch", lookup_switch}, {0xAC, "ireturn"}, {0xAD, "lreturn"}, {0xAE, "freturn"}, {0xAF, "dreturn"},
    {0xB0, "areturn"}, {0xB1, "return"}, {0xB2, "getstatic", long_constant}, {0xB3, "putstatic", long_constant},
    {0xB4, "getfield", long_constant}, {0xB5, "putfield", long_constant}, {0xB6, "invokevirtual", long_constant},
    {0xB7, "invokespecial", long_constant}, {0xB8, "invokestatic", long_constant},
    {0xB9, "invokeinterface", long_constant, word}, {0xBA, "xxxunusedxxx"},
    {0xBB, "new", long_constant}, {0xBC, "newarray", byte}, {0xBD, "anewarray", long_constant},
    {0xBE, "arraylength"}, {0xBF, "athrow"}, {0xC0, "checkcast", long_constant}, {0xC1, "instanceof", long_constant},
    {0xC2, "monitorenter"}, {0xC3, "monitorexit"}, {0xC4, "wide"},
    {0xC5, "multianewarray", long_constant, byte}, {0xC6, "ifnull", branch}, {0xC7, "ifnonnull", branch},
    {0xC8, "goto_w", long_branch}, {0xC9, "jsr_w", long_branch},
    {0xCA, "breakpoint"}, {0xCB, "ldc_quick"}, {0xCC, "ldc_w_quick"}, {0xCD, "ldc2_w_quick"}, {0xCE, "getfield_quick"},
    {0xCF, "putfield_quick"}, {0xD0, "getfield2_quick"}, {0xD1, "putfield2_quick"}, {0xD2, "getstatic_quick"},
    {0xD3, "putstatic_quick"}, {0xD4, "getstatic2_quick"}, {0xD5, "putstatic2_quick"}, {0xD6, "invokevirtual_quick"},
    {0xD7, "invokenonvirtual_quick"}, {0xD8, "invokesuper_quick"}, {0xD9, "invokestatic_quick"},
    {0xDA, "invokeinterface_quick"}, {0xDB, "invokevirtualobject_quick"}, {0xDD, "new_quick"},
    {0xDE, "anewarray_quick"}, {0xDF, "multianewarray_quick"}, {0xE0, "checkcast_quick"}, {0xE1, "instanceof_quick"},
    {0xE2, "invokevirtual_quick_w"}, {0xE3, "getfield_quick_w"}, {0xE4, "putfield_quick_w"}, {0xFE, "impdep1"},
    {0xFF, "impdep2"},
};
// clang-format on

constexpr auto by_opcode = index_by_opcode(rows);

} // namespace

// The lookup cannot fail: a std::uint8_t has no value outside the array, so callers test the
// mnemonic for being empty instead of testing for an error. The reference points to static storage
// and stays valid for the whole run, as do the characters of the mnemonic, which the decoder keeps
// as a view in its record. For 0x84 the entry is "iinc" with the kinds local and increment, which
// the decoder reads as one byte each, giving 3 bytes in all; after "wide" each takes two, and the
// prefix brings the size to 6.
const java_opcode_entry& java_opcode(std::uint8_t opcode) {
    // Plain indexing is right here because index_by_opcode stores a row at the place its opcode
    // names, not at its position in the list. For 0xC5 this gives "multianewarray" with a two-byte
    // pool index and one more byte, an instruction of 4 bytes. For 0xE5, which has no row, it
    // gives the default entry, and decode_instruction then falls back to "db" with a size of 1.
    return by_opcode[opcode];
}

} // namespace zq
