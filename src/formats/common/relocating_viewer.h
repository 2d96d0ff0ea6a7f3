#pragma once
// The analyser's viewer over a relocation layer, which F3 switches off and on.

#include "analyser/window/analyser_viewer.h"

namespace zq {

class zq_relocating_aviewer : public zq_aviewer {
public:
    key_label function_key(key_code key, bool execute) override;
};

} // namespace zq
