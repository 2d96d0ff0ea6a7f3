#pragma once
// The steps that bring the program up, and take it down again in reverse order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

struct startup_step {
    std::string_view name;
    std::function<bool()> init;
    std::function<void()> done; // may be empty
};

std::vector<startup_step> program_steps(const std::string& program_path);

// Starts the steps up to the first that fails, and ends those that it started.
class started_steps {
public:
    explicit started_steps(std::vector<startup_step> steps);
    ~started_steps();
    started_steps(const started_steps&) = delete;
    started_steps& operator=(const started_steps&) = delete;

    std::optional<std::string_view> failed_step() const;

private:
    std::vector<startup_step> steps_;
    std::size_t started_ = 0;
};

} // namespace zq
