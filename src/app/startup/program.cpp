#include "app/startup/program.h"

#include "app/application.h"
#include "app/identity.h"
#include "app/startup/command_line.h"
#include "app/startup/startup_steps.h"
#include "core/log.h"
#include "core/store/system_config.h"
#include "ui/message_box.h"

#include <cstdlib>

namespace zq {
namespace {

constexpr std::string_view config_has = "current configuration file (zq.cfg) has";

void log_banner(const std::string& program_path) {
    log_message(log_level::information, "%s %s (%s) %s on %s", program_short_name, program_version, build_environment,
                __TIME__, __DATE__);
    for (const std::string_view line : credit_lines)
        log_line(log_level::information, line);
    log_message(log_level::information, "appname = %s", program_path);
}

void report_config_load(config_status status) {
    constexpr const char* unreadable = "couldn't read configuration file...";
    switch (status) {
    case config_status::not_found: log_line(log_level::warning, "couldn't load configuration file..."); break;
    case config_status::cannot_open:
        log_line(log_level::error, unreadable);
        information_box(unreadable);
        break;
    case config_status::wrong_magic:
    case config_status::unknown_format:
        log_message(log_level::error, "%s %s %s...", config_has, "invalid", "magic");
        break;
    case config_status::wrong_version:
        log_message(log_level::error, "%s %s %s...", config_has, "wrong", "version");
        break;
    default: break;
    }
}

std::string damaged_config_message(unsigned line) {
    return fmt_string("\n\n\nfatal error loading configuration file (%s)", system_config_path()) +
           (line != 0 ? fmt_string(":\nerror near line %d\n", line) : ".\n") + "please try to delete it.\n";
}

// A file that we could not understand may be of use to another version. Where the save would be refused anyway,
// there is nothing to ask, and the save says why.
bool may_overwrite_config(const config_result& loaded) {
    const auto ask = [](const char* adjective, const char* noun) {
        return check_file_config(system_config_path(), system_config_kind) != 0 ||
               confirmation_box("%s %s %s...\noverwrite it ?", config_has, adjective, noun);
    };
    switch (loaded.status) {
    case config_status::wrong_magic:
    case config_status::unknown_format: return ask("wrong", "magic");
    case config_status::wrong_version:
        return ask(loaded.version < system_config_kind.version ? "older" : "NEWER", "version");
    default: return true;
    }
}

program_result run_application(zq_app& app, const std::string& program_path, std::span<const std::string> arguments) {
    log_banner(program_path);
    const config_result loaded = load_systemconfig(app);
    if (loaded.status == config_status::bad_content)
        return {.exit_code = EXIT_FAILURE, .output = damaged_config_message(loaded.line)};
    report_config_load(loaded.status);

    parse_command_line(app, arguments);
    app.run_dialog();

    program_result result;
    if (may_overwrite_config(loaded)) {
        log_line(log_level::information, "saving config...");
        if (const config_result saved = save_systemconfig(app); !saved.ok())
            result = {.exit_code = EXIT_FAILURE,
                      .output = "save_systemconfig(): error\n",
                      .errors = fmt_string("%s: %s\n", system_config_path(), error_text(saved.error))};
    }
    log_line(log_level::information, "exit.");
    send_msg(app, msg_draw);
    return result;
}

} // namespace

program_result run_program(const std::string& program_path, std::span<const std::string> arguments) {
    constexpr const char* unhandled = "unhandled exception";
    try {
        const started_steps steps(program_steps(program_path));
        if (const auto failed = steps.failed_step())
            return {.exit_code = EXIT_FAILURE, .output = fmt_string("init(): fatal error in init_%s\n", *failed)};
        return run_application(the_app(), program_path, arguments);
    } catch (const std::exception& error) {
        return {.exit_code = EXIT_FAILURE, .errors = fmt_string("FATAL: %s: %s\n", unhandled, error.what())};
    } catch (...) {
        return {.exit_code = EXIT_FAILURE, .errors = fmt_string("FATAL: unknown %s !?\n", unhandled)};
    }
}

} // namespace zq
