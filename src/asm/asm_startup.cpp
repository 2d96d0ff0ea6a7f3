#include "asm/asm_startup.h"

#include "asm/alpha/alpha_disassembler.h"
#include "asm/ia64/ia64_disassembler.h"
#include "asm/java/java_disassembler.h"
#include "asm/x86/x86dis_vxd.h"
#include "core/atom.h"

namespace zq {

bool init_asm() {
    register_classes<x86dis, x86dis_vxd, Alphadis, javadis, IA64Disassembler>();
    return true;
}

void done_asm() {
    unregister_classes<IA64Disassembler, javadis, Alphadis, x86dis_vxd, x86dis>();
}

} // namespace zq
