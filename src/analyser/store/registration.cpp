#include "analyser/store/registration.h"

#include "analyser/adapters/analy_alpha.h"
#include "analyser/adapters/analy_ia64.h"
#include "analyser/adapters/analy_il.h"
#include "analyser/adapters/analy_java.h"
#include "analyser/adapters/analy_x86.h"
#include "core/atom.h"

namespace zq {

bool init_analyser() {
    register_classes<AnalyAlphaDisassembler, AnalyX86Disassembler, AnalyIA64Disassembler, AnalyILDisassembler,
                     AnalyJavaDisassembler>();
    return true;
}

void done_analyser() {
    unregister_classes<AnalyAlphaDisassembler, AnalyX86Disassembler, AnalyIA64Disassembler, AnalyILDisassembler,
                       AnalyJavaDisassembler>();
}

} // namespace zq
