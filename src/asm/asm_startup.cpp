#include "asm/asm_startup.h"

#include "asm/x86/x86dis_vxd.h"
#include "core/atom.h"

namespace zq {

bool init_asm() {
    register_classes<x86dis, x86dis_vxd>();
    return true;
}

void done_asm() {
    unregister_classes<x86dis_vxd, x86dis>();
}

} // namespace zq
