#pragma once
// An environment variable that has a test's value for as long as this object lives.

#include <cstdlib>
#include <optional>
#include <string>

namespace zq::test {

class environment_variable {
public:
    environment_variable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_value_ = old;
        setenv(name, value.c_str(), true);
    }

    ~environment_variable() { old_value_ ? setenv(name_, old_value_->c_str(), true) : unsetenv(name_); }

    environment_variable(const environment_variable&) = delete;
    environment_variable& operator=(const environment_variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_value_;
};

} // namespace zq::test
