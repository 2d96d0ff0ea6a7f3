// What libFuzzer calls. It passes over options that begin with two dashes, so ours do:
//
//   --list          prints the names of the targets
//   --target=NAME   chooses one
//   --seed=FOLDER   writes its seeds into that folder, and has libFuzzer use its words

#include "core/format.h"
#include "harness/field_mutation.h"
#include "harness/target.h"
#include "support/files.h"
#include "sys/path.h"

#include <cstdlib>
#include <optional>

namespace zq::fuzz {
namespace {

const target* chosen = nullptr;

std::optional<std::string> option_value(const std::vector<std::string>& arguments, std::string_view option) {
    for (const std::string& argument : arguments) {
        if (argument.starts_with(option))
            return argument.substr(option.size());
    }
    return std::nullopt;
}

[[noreturn]] void list_targets(std::FILE* out, int exit_code) {
    for (const target& listed : all_targets())
        fmt_fprintf(out, "%s\n", listed.name);
    std::exit(exit_code);
}

void write_seeds(const std::string& folder) {
    for (int number = 0; const std::string& seed : chosen->seeds())
        test::write_file(fmt_string("%s/seed-%d", folder, number++), seed);
}

void write_dictionary(const std::string& path) {
    std::string lines;
    for (const std::string& word : chosen->words) {
        lines += '"';
        for (const std::uint8_t byte : word)
            lines += fmt_string("\\x%02x", byte);
        lines += "\"\n";
    }
    test::write_file(path, lines);
}

// Answers the arguments for libFuzzer.
std::vector<std::string> set_up(std::vector<std::string> arguments) {
    if (option_value(arguments, "--list"))
        list_targets(stdout, EXIT_SUCCESS);
    chosen = find_target(option_value(arguments, "--target=").value_or(""));
    if (!chosen) {
        std::fputs("--target= must name one of:\n", stderr);
        list_targets(stderr, EXIT_FAILURE);
    }
    if (chosen->prepare)
        chosen->prepare();

    // They come first so that the command line can override them. Entropic scheduling costs more than it gains on
    // inputs that reach as much code as ours. A finding is written from within the confinement's folder, so its path
    // must be absolute.
    arguments.insert(arguments.begin() + 1, {"-timeout=10", "-malloc_limit_mb=512", "-entropic=0",
                                             "-artifact_prefix=" + sys_full_path(".") + "/"});
    if (const auto folder = option_value(arguments, "--seed=")) {
        write_seeds(*folder);
        if (!chosen->words.empty()) {
            write_dictionary(*folder + ".dict");
            arguments.push_back("-dict=" + *folder + ".dict");
        }
    }
    return arguments;
}

} // namespace

// The defaults spend most of a run on page faults and on recording stacks.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32:malloc_context_size=8:allocator_release_to_os_interval_ms=-1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments = set_up({*argv, *argv + *argc});
    static std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    if (!chosen->has_fields || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, max_size);
    do
        mutate_field({data, size}, random);
    while (random() % 2 == 0);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosen->run(text_of(byte_span(data, size)));
    return 0;
}

} // namespace zq::fuzz
