/*
 * Ties the general saving and loading of configuration files to one path, kept in `config_path`
 * for the whole program. init_cfg() has to run before a save or a load, since the path is empty
 * until then and again after done_cfg().
 */
#include "core/store/system_config.h"

#include "sys/program.h"

namespace zq {
namespace {

std::string config_path;

} // namespace

const std::string& system_config_path() {
    return config_path;
}

config_result save_systemconfig(const Object& content, empty_link through_empty) {
    return save_file_config(
        config_path, system_config_kind, [&](zq_object_stream& stream) { content.store(stream); }, through_empty);
}

config_result load_systemconfig(Object& content) {
    return load_file_config(config_path, system_config_kind,
                            [&](zq_object_stream& stream) { return content.load(stream); });
}

bool init_cfg(const std::string& program_path) {
    config_path = sys_settings_path(program_path, system_config_name);
    return true;
}

void done_cfg() {
    config_path.clear();
}

} // namespace zq
