// Opening an executable. The formats' targets differ only in their seeds, and so in the corpus that grows from those.
// "parsers" takes every format and draws nothing, which lets it try several times as many inputs.

#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "app/format_list.h"
#include "core/fatal.h"
#include "core/store/config_file.h"
#include "core/streams/memory_file.h"
#include "harness/pages.h"
#include "harness/samples.h"
#include "harness/target.h"
#include "support/running_core.h"
#include "ui/commands.h"
#include "viewers/format_group.h"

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
    if (!program.write_input("file", input))
        return;
    auto* const window = dynamic_cast<zq_file_window*>(program.open("file", file_open_mode::binary));
    check_invariant(window != nullptr, "every file opens");
    examine(program, *window, pages::all);
    if (analyser_of(*window))
        store_and_reload(program, *window, input.size() % 2 == 0 ? config_format::compressed : config_format::text);
}

void parse_and_analyse(std::string_view input) {
    started_program program;
    const auto group = make<zq_format_group>(the_app().windows().whole_area(), viewer_group_options, viewer_group_name,
                                             make<zq_memmap_file>(bytes_of(input)), format_list());
    broadcast_msg(*group, msg_file_opened);
    if (Analyser* analyser = analyser_of(*group))
        analyse(*analyser);
}

// Those of every format for an empty name.
input_list samples_of(std::string_view format) {
    input_list contents;
    for (const sample& each : all_samples()) {
        if (format.empty() ? !each.format.empty() : each.format == format)
            contents.push_back(each.content());
    }
    return contents;
}

} // namespace

target_list format_targets() {
    const auto seeded_with = [](std::string_view format, std::string_view name, void (*run)(std::string_view)) {
        return target{
            .name = std::string(name), .run = run, .seeds = [=] { return samples_of(format); }, .has_fields = true};
    };
    target_list targets{seeded_with({}, "parsers", parse_and_analyse)};
    for (std::string_view previous; const sample& each : all_samples()) {
        if (std::exchange(previous, each.format) != each.format)
            targets.push_back(seeded_with(each.format, each.format, open_executable));
    }
    return targets;
}

} // namespace zq::fuzz
