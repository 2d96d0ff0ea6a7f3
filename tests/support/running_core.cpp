/*
 * Starts the core's parts one after another and ends them in reverse, keeping the log lines that
 * come in between. The helpers below work on the global registry, so they need it started.
 */
#include "support/running_core.h"

#include "core/atom.h"
#include "core/containers/registration.h"
#include "core/settings/palette.h"
#include "core/settings/registry.h"
#include "core/settings/registry_data.h"
#include "core/store/config_file.h"
#include "core/streams/memory_file.h"
#include "sys/program.h"

#include <stdexcept>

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
    // Taken away before the teardown, so that no later log line reaches an object that is going
    // away.
    set_log_sink(nullptr);
    done_registry();
    done_pal();
    done_data();
    done_string();
    done_atom();
}

byte_vector registry_image() {
    const auto image = make<zq_mem_file>();
    create_config_stream(*image, config_format::binary)->put_object(registry.get());
    return image->bytes_at(0, max_file_size);
}

void set_config_dword(const std::string& name, std::int32_t value) {
    // Any answer but 0 means that the data was not replaced.
    if (registry->replace_node_data("/config/" + name, node_type::dword, make<zq_registry_data_dword>(value)) != 0)
        throw std::runtime_error("no setting " + name);
}

} // namespace zq::test
