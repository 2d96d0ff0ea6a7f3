// The files that the program writes for itself, in all three encodings.

#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "app/project/project.h"
#include "core/fatal.h"
#include "core/store/system_config.h"
#include "harness/pages.h"
#include "harness/samples.h"
#include "harness/target.h"
#include "support/running_core.h"

#include <algorithm>

namespace zq::fuzz {
namespace {

// Calls `save` with each encoding chosen in turn, and answers what it wrote into the file.
input_list in_every_encoding(const started_program& program, std::string_view file, const std::function<bool()>& save) {
    // The file is overwritten for each format, so it is read right after each save. The result
    // holds the binary, text and compressed contents in that order, and the setting is left at
    // compressed.
    input_list contents;
    for (const config_format format : {config_format::binary, config_format::text, config_format::compressed}) {
        test::set_config_dword("misc/config format", to_underlying(format));
        // Without this check a failed save would go unnoticed, and the file of the previous format
        // would be read a second time.
        check_invariant(save(), "the seed is saved");
        contents.push_back(program.place.dir.read(file));
    }
    return contents;
}

// Draws with the palettes and settings of most kinds of view, and recalls from two histories.
key_list tour_of_settings() {
    return key_list{key_tab, key_enter, key_alt_2, key_f5, key_down, key_enter, key_enter, key_esc, key_f7, key_down} +
           key_list{key_enter, key_enter, key_esc, key_esc, key_f1, key_esc, key_alt_w, 'o', key_down, key_enter} +
           key_list{key_down, key_enter, key_down, key_enter, key_down, key_enter, key_enter};
}

void run_with_configuration(std::string_view input) {
    // Tested before anything is set up, so an input too large for a file is skipped and no failed
    // write ends the run with an exception.
    if (!confinement::holds(input.size()))
        return;
    const confinement place;
    // The configuration has to be in place before run_with_keys starts the program.
    place.dir.write(system_config_name, input);
    place.dir.write("data", sample_content("data"));
    place.dir.write("text.c", sample_content("text.c"));
    run_with_keys(place, {"data", "-t", "text.c"}, tour_of_settings());
}

input_list configuration_seeds() {
    started_program program;
    program.write("data", sample_content("data"));
    program.open("data", file_open_mode::binary);
    // Enters one text after F5 and another after F7, so that the saved configuration has histories
    // for tour_of_settings to recall from.
    program.press(key_list{key_f5} + typed("1+2\n") + key_list{key_f7} + typed("abc\n"));
    return in_every_encoding(program, system_config_name, [] { return save_systemconfig(the_app()).ok(); });
}

// Compares the end of a line, so whatever the log puts before the file's name does not matter.
bool is_logged(std::string_view ending) {
    return std::ranges::any_of(the_app().log().lines(),
                               [&](const zq_log_msg& line) { return line.text.ends_with(ending); });
}

// The input is a line with the name of a sample, then the state file that lies beside it.
void open_with_state(std::string_view input) {
    // take_line also removes the line from input, so what remains is the state file alone. A name
    // that no sample has ends the run.
    const sample* const executable = find_sample(take_line(input));
    if (!executable)
        return;
    started_program program;
    program.write("file", executable->content());
    // Has to come before the file is opened, as the state is looked for beside it at that moment.
    // The result is false for a state too large to write.
    if (!program.write_input("file.zqcfg", input))
        return;
    // The 'y' is there for a question asked while opening. The cast to a reference throws if
    // another kind of window comes back.
    auto& window = dynamic_cast<zq_file_window&>(*program.open("file", file_open_mode::binary, {'y'}));
    // A state that was not accepted ends the run here, so the steps below work on an analysis that
    // came from the input.
    if (!is_logged("file.zqcfg: ok"))
        return;
    examine(program, window, pages::image_only);
    // The result is ignored, since the file may have become too large to save. What matters is
    // that saving a loaded state does not crash.
    save_state_file(window);
}

input_list state_seeds() {
    input_list seeds;
    for (const sample& executable : all_samples()) {
        started_program program;
        program.write("file", executable.content());
        auto& window = dynamic_cast<zq_file_window&>(*program.open("file", file_open_mode::binary));
        // Without an analyser there is no state to save, so such a sample gives no seeds. Each of
        // the others gives three, one for each encoding.
        if (!analyser_of(window))
            continue;
        // Examined before saving, with the same pages as in open_with_state.
        examine(program, window, pages::image_only);
        for (const std::string& state :
             in_every_encoding(program, "file.zqcfg", [&] { return save_state_file(window); }))
            seeds.push_back(std::string(executable.name) + '\n' + state);
    }
    return seeds;
}

// Used by the seeds and by the run, so both deal with a file of the same name.
constexpr std::string_view project_name = "a.zqprj";

// Opens the first and the last item, removes one, and saves the project by closing it.
void run_with_project(std::string_view input) {
    if (!confinement::holds(input.size()))
        return;
    const confinement place;
    place.dir.write(project_name, input);
    place.dir.write("text.c", sample_content("text.c"));
    // Repeated after an item is opened, because the window of that item then has the focus and the
    // next keys are meant for the project.
    const key_list project_window{key_alt_w, 'p'};
    run_with_keys(place, {"--project", std::string(project_name)},
                  key_list{key_enter} + project_window + key_list{key_ctrl_pgdn, key_enter} + project_window +
                      key_list{key_del, 'y', key_alt_f, 'r'});
}

input_list project_seeds() {
    const started_program program;
    const auto project = make<zq_project>(program.place.dir.path(project_name));
    // run_with_project writes text.c beside the project but not the other two, so the seeds lead
    // to items that open and to items that cannot.
    for (const char* file : {"./text.c", "/missing/file", "/missing/other"})
        project->add_file(file);
    return in_every_encoding(program, project_name, [&] { return store_project(*project).ok(); });
}

} // namespace

target_list stored_file_targets() {
    return {
        {.name = "configuration", .run = run_with_configuration, .seeds = configuration_seeds, .has_fields = true},
        {.name = "state",
         .run = open_with_state,
         .seeds = state_seeds,
         .prepare = build_all_samples,
         .has_fields = true},
        {"project", run_with_project, project_seeds},
    };
}

} // namespace zq::fuzz
