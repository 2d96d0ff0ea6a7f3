#include "app/startup/program.h"

#include "app/application.h"
#include "app/identity.h"
#include "app/startup/command_line.h"
#include "app/startup/startup_steps.h"
#include "core/log.h"
#include "core/store/system_config.h"
#include "core/streams/whole_file.h"
#include "sys/refusal.h"
#include "ui/message_box.h"

#include <cstdlib>
#include <optional>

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

// Asks whether to overwrite a file that we could not understand, which may be of use to another version, or an empty
// one behind a link. Where the save would be refused anyway, there is nothing to ask: the answer is to save, so that
// the save says why not. Nothing means "don't save".
std::optional<empty_link> ask_unless_refused(const char* adjective, const char* noun) {
    const int refusal = check_file_config(system_config_path(), system_config_kind);
    if (refusal != 0 && refusal != refused_link_to_empty_file)
        return empty_link::refuse;
    if (!confirmation_box("%s %s %s...\noverwrite it ?", config_has, adjective, noun))
        return std::nullopt;
    return empty_link::write_through;
}

std::optional<empty_link> may_overwrite_config(const config_result& loaded) {
    switch (loaded.status) {
    case config_status::wrong_magic:
    case config_status::unknown_format: return ask_unless_refused("wrong", "magic");
    case config_status::wrong_version:
        return ask_unless_refused(loaded.version < system_config_kind.version ? "older" : "NEWER", "version");
    default:
        // A link to an empty file may have been made since the settings were read; the file has the wrong magic.
        if (check_file_config(system_config_path(), system_config_kind) == refused_link_to_empty_file)
            return ask_unless_refused("wrong", "magic");
        return empty_link::refuse;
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
    if (const std::optional<empty_link> through_empty = may_overwrite_config(loaded)) {
        log_line(log_level::information, "saving config...");
        if (const config_result saved = save_systemconfig(app, *through_empty); !saved.ok())
            result = {.exit_code = EXIT_FAILURE,
                      .output = "save_systemconfig(): error\n",
                      .errors = fmt_string("%s: %s\n", system_config_path(),
                                           save_error_text(saved.error, saved.refused_link))};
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
