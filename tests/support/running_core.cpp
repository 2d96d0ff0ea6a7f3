#include "support/running_core.h"

#include "core/atom.h"
#include "core/containers/registration.h"
#include "core/settings/palette.h"
#include "core/settings/registry.h"
#include "sys/program.h"

namespace zq::test {

running_core::running_core() {
    init_system();
    init_atom();
    init_string();
    init_data();
    init_pal();
    init_registry();
    set_log_sink(this);
}

running_core::~running_core() {
    set_log_sink(nullptr);
    done_registry();
    done_pal();
    done_data();
    done_string();
    done_atom();
}

} // namespace zq::test
