// The files that the program writes for itself, in all three encodings.

#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "core/fatal.h"
#include "core/store/system_config.h"
#include "harness/pages.h"
#include "harness/samples.h"
#include "harness/target.h"
#include "support/running_core.h"

namespace zq::fuzz {
namespace {

// Calls `save` with each encoding chosen in turn, and answers what it wrote into the file.
input_list in_every_encoding(const started_program& program, std::string_view file, const std::function<bool()>& save) {
    input_list contents;
    for (const config_format format : {config_format::binary, config_format::text, config_format::compressed}) {
        test::set_config_dword("misc/config format", to_underlying(format));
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
    const confinement place;
    place.dir.write(system_config_name, input);
    place.dir.write("data", sample_content("data"));
    place.dir.write("text.c", sample_content("text.c"));
    run_with_keys(place, {"data", "-t", "text.c"}, tour_of_settings());
}

input_list configuration_seeds() {
    started_program program;
    program.write("data", sample_content("data"));
    program.open("data", file_open_mode::binary);
    program.press(key_list{key_f5} + typed("1+2\n") + key_list{key_f7} + typed("abc\n"));
    return in_every_encoding(program, system_config_name, [] { return save_systemconfig(the_app()).ok(); });
}

// The input is a line with the name of a sample, then the state file that lies beside it.
void open_with_state(std::string_view input) {
    const sample* const executable = find_sample(take_line(input));
    if (!executable)
        return;
    started_program program;
    program.write("file", executable->content());
    program.write("file.zqcfg", input);
    auto& window = dynamic_cast<zq_file_window&>(*program.open("file", file_open_mode::binary, {'y'}));
    program.press({'x', key_esc, key_ctrl_t, key_right, key_esc, key_ctrl_f, key_esc, key_f8, key_enter});
    examine(program, window, pages::image_only);
    save_state_file(window);
}

input_list state_seeds() {
    input_list seeds;
    for (const sample& executable : all_samples()) {
        started_program program;
        program.write("file", executable.content());
        auto& window = dynamic_cast<zq_file_window&>(*program.open("file", file_open_mode::binary));
        if (!analyser_of(window))
            continue;
        examine(program, window, pages::image_only);
        for (const std::string& state :
             in_every_encoding(program, "file.zqcfg", [&] { return save_state_file(window); }))
            seeds.push_back(std::string(executable.name) + '\n' + state);
    }
    return seeds;
}

} // namespace

target_list stored_file_targets() {
    return {
        {"configuration", run_with_configuration, configuration_seeds},
        {.name = "state", .run = open_with_state, .seeds = state_seeds, .prepare = build_all_samples},
    };
}

} // namespace zq::fuzz
