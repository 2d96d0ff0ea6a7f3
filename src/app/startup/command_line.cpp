#include "app/startup/command_line.h"

#include "app/application.h"
#include "app/commands/project_commands.h"
#include "app/files/open_file.h"
#include "core/log.h"
#include "sys/path.h"
#include "ui/commands.h"
#include "ui/history.h"

#include <algorithm>

namespace zq {
namespace {

using kind = command_line_action::kind;

enum class effect { set_mode, open_file, open_project, ask_for_help };

struct option {
    char letter;
    std::string_view word;
    effect what;
    file_open_mode mode = file_open_mode::binary;
};

constexpr option options[] = {
    {'A', "", effect::set_mode, file_open_mode::automatic},
    {'B', "", effect::set_mode, file_open_mode::binary},
    {'T', "", effect::set_mode, file_open_mode::text},
    {'a', "--auto", effect::open_file, file_open_mode::automatic},
    {'b', "--bin", effect::open_file, file_open_mode::binary},
    {'t', "--text", effect::open_file, file_open_mode::text},
    {'p', "--project", effect::open_project},
    {'h', "--help", effect::ask_for_help},
};

class command_line_reader {
public:
    explicit command_line_reader(std::span<const std::string> arguments) : rest_(arguments) {}

    std::vector<command_line_action> read() {
        bool options_ended = false;
        while (!rest_.empty()) {
            const std::string& argument = take();
            if (options_ended || !argument.starts_with('-'))
                actions_.push_back({kind::open_file, argument, mode_});
            else if (argument == "--")
                options_ended = true;
            else if (argument.starts_with("--") || argument == "-")
                read_word(argument);
            else
                read_letters(std::string_view(argument).substr(1));
        }
        if (help_wanted_)
            actions_.push_back({kind::open_help});
        return actions_;
    }

private:
    const std::string& take() {
        const std::string& argument = rest_.front();
        rest_ = rest_.subspan(1);
        return argument;
    }

    void read_word(std::string_view word) {
        if (const auto found = std::ranges::find(options, word, &option::word); found != std::end(options))
            apply(*found, true);
        else
            report(fmt_string("unknown option: %s", word));
    }

    void read_letters(std::string_view letters) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (const auto found = std::ranges::find(options, letters[i], &option::letter); found != std::end(options))
                apply(*found, i + 1 == letters.size());
            else
                report(fmt_string("unknown option: -%c", letters[i]));
        }
    }

    void apply(const option& given, bool may_take_name) {
        if (given.what == effect::set_mode)
            mode_ = given.mode;
        else if (given.what == effect::ask_for_help)
            help_wanted_ = true;
        else if (!may_take_name || rest_.empty())
            report("syntax error in options");
        else
            actions_.push_back(
                {given.what == effect::open_file ? kind::open_file : kind::open_project, take(), given.mode});
    }

    void report(std::string error) { actions_.push_back({kind::report_error, std::move(error)}); }

    std::span<const std::string> rest_;
    std::vector<command_line_action> actions_;
    file_open_mode mode_ = file_open_mode::binary;
    bool help_wanted_ = false;
};

void open_file_window(zq_app& app, const std::string& name, file_open_mode mode) {
    const std::string path = sys_full_path(name);
    add_history_entry(history_id::file_name, path);
    open_file(app, path, mode, if_open::open_again);
}

} // namespace

std::vector<command_line_action> read_command_line(std::span<const std::string> arguments) {
    return command_line_reader(arguments).read();
}

void parse_command_line(zq_app& app, std::span<const std::string> arguments) {
    for (const command_line_action& action : read_command_line(arguments)) {
        switch (action.what) {
        case kind::open_file: open_file_window(app, action.text, action.mode); break;
        case kind::open_project: open_project(app, action.text); break;
        case kind::open_help: send_msg(app, cmd_help_contents); break;
        case kind::report_error: log_line(log_level::error, action.text); break;
        }
    }
}

} // namespace zq
