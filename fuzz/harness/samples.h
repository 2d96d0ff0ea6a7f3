#pragma once
// Sound files of every kind, most of them built from the tests' fixtures.

#include <span>
#include <string>
#include <string_view>

namespace zq::fuzz {

struct sample {
    std::string_view format; // empty for plain bytes and for text
    std::string_view name;   // inputs refer to a sample by it
    std::string (*build)();

    // Built at the first call, which may run tools and so must not be confined.
    const std::string& content() const;
};

std::span<const sample> all_samples();
// Null for an unknown name.
const sample* find_sample(std::string_view name);
const std::string& sample_content(std::string_view name);
void build_all_samples();

} // namespace zq::fuzz
