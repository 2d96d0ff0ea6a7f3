/*
 * Loads and saves the analysis of a file window in a state file beside the file itself. The state
 * starts with the size and time of the file it was made for, and loading compares these with the
 * file on disk before it takes the analysis. The analyser is reached only through messages to the
 * window, so the views must be in place before a load. load_file_state() and store_file_state()
 * run as callbacks of the configuration store, whose result then becomes log lines or error boxes.
 */
#include "app/files/file_state.h"

#include "analyser/analyser.h"
#include "app/files/config_save.h"
#include "app/files/file_window.h"
#include "app/files/report.h"
#include "core/store/config_file.h"
#include "core/streams/whole_file.h"
#include "sys/file_status.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace zq {
namespace {

constexpr config_kind state_file_kind{"ZQCF", 3};

// Tells one version of a file from another.
struct file_version {
    // The low 32 bits only: a file of 4 GiB and 5 bytes has the size 5 here.
    std::uint32_t size = 0;
    // Zero when the modification time can't be found out; such versions are then told apart by
    // size alone.
    std::uint32_t time = 0;

    bool operator==(const file_version&) const = default;
};

std::string state_file_name(const zq_file_window& window) {
    return window.file().get_filename() + ".zqcfg";
}

// Beside the file that was opened, in the folder that held its name then, even where that folder has been renamed and
// another has taken its name: the state belongs to that file, and another folder is no place to write it.
file_place state_file_place(const zq_file_window& window) {
    const save_target* target = nullptr;
    (void)window.file().get_save_target(target); // the folder is held even where the file may not be written
    std::string name = state_file_name(window);
    // Without a held folder, the place is given by the path alone.
    if (target && target->name_folder().is_open())
        return {std::move(name), target->name_folder()};
    return name;
}

// Null when the window has no analyser, which the callers have to test for.
Analyser* analyser_of(zq_file_window& window) {
    return broadcast_msg(window, msg_get_analyser).data1.object<Analyser>();
}

// Of the file on disk, whatever edits are pending: those may yet be discarded.
file_version version_of(const zq_streamfile& file) {
    // The file has to be a layer over another one, as the modifier from make_binary_window() is;
    // get_layered() gives the file below the pending edits.
    const zq_streamfile& on_disk = *file.get_layered();
    file_status status;
    const bool has_time = on_disk.file_status(status) == 0 && status.has(status_field::modification_time);
    return {low_dword(on_disk.get_size()), has_time ? static_cast<std::uint32_t>(status.modification_time) : 0};
}

// The time is shown in UTC, so both versions in the question read the same in any time zone.
std::string describe(file_version version) {
    const std::time_t time = version.time;
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::ostringstream text;
    text << fmt_string("%10u ", version.size) << std::put_time(&utc, "%X %d %b %Y");
    return text.str();
}

bool confirm_other_version(std::string name, file_version current, file_version stored) {
    // The box takes this character as the start of an alignment mark. One in a file name would
    // change the layout of the question, so it is shown as a question mark.
    std::ranges::replace(name, align_left_mark.front(), '?');
    const std::string question = fmt_string("\33cconfig file applies to different version of file '%s'.\n\n"
                                            "\33lcurrent: %s\n\33lold:     %s\n\n\33cload config file ?",
                                            name, describe(current), describe(stored));
    // Any answer but Yes leaves the stored analysis unloaded.
    return message_box(box_buttons::yes | box_buttons::no, "confirmation", run_mode::normal, text_align::per_line,
                       question) == button_yes;
}

int load_file_state(zq_object_stream& stream, zq_file_window& window) {
    // store_file_state() leaves such a file when there was no analyser. It is valid but has no
    // fields, and reading "filesize" from it would fail.
    if (config_holds_only_header(state_file_name(window)))
        return 0;
    file_version stored;
    stored.size = stream.get_int_dec(dword_field, "filesize");
    stored.time = stream.get_int_dec(dword_field, "filetime");
    // Checked before the comparison, so that the user isn't asked about values that were never
    // read.
    if (stream.failed())
        return stream.get_error();
    const file_version current = version_of(window.file());
    // Declining isn't an error: the load ends well, and the window keeps the analysis it has.
    if (stored != current && !confirm_other_version(window.file().get_desc(), current, stored))
        return 0;

    owned<Analyser> analyser = stream.get_object_as<Analyser>("analyser");
    if (stream.failed())
        return stream.get_error();
    // The message takes over the analyser. If no view consumes it, the load counts as failed.
    return broadcast_msg(window, msg_set_analyser, std::move(analyser)).consumed() ? 0 : stream.fail();
}

void store_file_state(zq_object_stream& stream, const zq_streamfile& file, const Analyser* analyser) {
    if (!analyser)
        return;
    const file_version version = version_of(file);
    // The fields have to keep the names and the order in which load_file_state() reads them.
    stream.put_int_dec(version.size, dword_field, "filesize");
    stream.put_int_dec(version.time, dword_field, "filetime");
    stream.put_object(analyser, "analyser");
}

} // namespace

void load_state_file(zq_file_window& window) {
    const std::string name = state_file_name(window);
    log_message(log_level::information, "%s: loading config file...", name);
    const config_result result =
        load_file_config(name, state_file_kind, [&](zq_object_stream& in) { return load_file_state(in, window); });
    switch (result.status) {
    case config_status::ok: log_message(log_level::information, "%s: ok", name); break;
    // Only logged, and not shown as an error, since a file that is opened for the first time has
    // no state file.
    case config_status::not_found: log_message(log_level::information, "%s: not found", name); break;
    case config_status::wrong_magic:
    case config_status::unknown_format: report_error("%s: wrong magic/format", name); break;
    case config_status::wrong_version: report_error("%s: wrong version", name); break;
    case config_status::bad_content: report_error("%s: error in line %d", name, result.line); break;
    default: report_error("%s: %s", name, error_text(result.error)); break;
    }
}

bool save_state_file(zq_file_window& window) {
    const std::string name = state_file_name(window);
    log_message(log_level::information, "%s: saving config", name);
    // Fetched once, for the callback that writes it and for the dirty flag after the save.
    Analyser* const analyser = analyser_of(window);
    const config_result result =
        save_config_asking(state_file_place(window), state_file_kind,
                           [&](zq_object_stream& out) { store_file_state(out, window.file(), analyser); });
    if (!result.ok()) {
        report_error("error saving file %s: %s", name, save_error_text(result.error, result.refused_link));
        return false;
    }
    // Cleared only after a successful save. After a failed one has_unsaved_analysis() stays true,
    // so closing the window tries again.
    if (analyser)
        analyser->set_dirty(false);
    log_message(log_level::information, "%s: done", name);
    return true;
}

bool has_unsaved_analysis(zq_file_window& window) {
    const Analyser* analyser = analyser_of(window);
    return analyser && analyser->is_dirty();
}

} // namespace zq
