// Opening an executable. The targets differ only in their seeds, and so in the corpus that grows from those.

#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "core/fatal.h"
#include "core/store/config_file.h"
#include "harness/pages.h"
#include "harness/samples.h"
#include "harness/target.h"
#include "support/running_core.h"

namespace zq::fuzz {
namespace {

void store_and_reload(started_program& program, zq_file_window& window, config_format format) {
    test::set_config_dword("misc/config format", to_underlying(format));
    if (!save_state_file(window))
        return; // too large for the confinement
    check_invariant(program.runs_without_asking([&] { load_state_file(window); }), "a stored analysis loads again");
    program.press({key_pgdn});
}

void open_executable(std::string_view input) {
    started_program program;
    program.write("file", input);
    auto* const window = dynamic_cast<zq_file_window*>(program.open("file", file_open_mode::binary));
    check_invariant(window != nullptr, "every file opens");
    examine(program, *window, pages::all);
    if (analyser_of(*window))
        store_and_reload(program, *window, input.size() % 2 == 0 ? config_format::compressed : config_format::text);
}

input_list samples_of(std::string_view format) {
    input_list contents;
    for (const sample& each : all_samples()) {
        if (each.format == format)
            contents.push_back(each.content());
    }
    return contents;
}

} // namespace

target_list format_targets() {
    target_list targets;
    for (std::string_view previous; const sample& each : all_samples()) {
        if (std::exchange(previous, each.format) != each.format)
            targets.push_back({std::string(each.format), open_executable, [&] { return samples_of(each.format); }});
    }
    return targets;
}

} // namespace zq::fuzz
