#pragma once
// A running core for tests that have no application around them.

#include "core/bytes.h"
#include "core/log.h"

#include <string>
#include <vector>

namespace zq::test {

// Runs the start-up steps from "system" to "registry" and undoes them again. Log lines are kept.
class running_core : private log_sink {
public:
    running_core();
    running_core(const running_core&) = delete;
    running_core& operator=(const running_core&) = delete;
    ~running_core() override;

    std::vector<std::string> log;

private:
    void add_line(log_level, std::string_view text) override { log.emplace_back(text); }
};

// The global registry as the binary encoding of a configuration file stores it.
byte_vector registry_image();

// Changes a setting that exists, by its name below "/config/".
void set_config_dword(const std::string& name, std::int32_t value);

} // namespace zq::test
