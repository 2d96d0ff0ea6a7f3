#include "analyser/store/registration.h"

#include "analyser/adapters/analy_x86.h"
#include "core/atom.h"

namespace zq {

bool init_analyser() {
    register_classes<AnalyX86Disassembler>();
    return true;
}

void done_analyser() {
    unregister_classes<AnalyX86Disassembler>();
}

} // namespace zq
