/*
 * Opens files into text or binary windows and answers the errors of their streams later on.
 * open_file() looks for a window that already shows the path, rejects what can't be read
 * repeatedly, opens the file, settles the mode and builds the window. Its failures go to the log,
 * which open_file_or_show_log() then brings up. stream_error_handler() is attached to each file
 * opened this way, and answers true when the failed operation is worth another try.
 */
#include "app/files/open_file.h"

#include "app/application.h"
#include "app/files/binary_window.h"
#include "app/files/text_window.h"
#include "app/windows/log_window.h"
#include "core/streams/disk_file.h"
#include "core/streams/memory_file.h"
#include "sys/file_status.h"
#include "sys/path.h"
#include "sys/refusal.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

// The views read each byte again and again, while what is read from these is gone, and the next read may never end.
const char* unreadable_kind(file_type type) {
    // Null stands for a type that isn't ruled out here.
    switch (type) {
    case file_type::fifo: return "a FIFO";
    case file_type::character_device: return "a character device";
    case file_type::socket: return "a socket";
    default: return nullptr;
    }
}

// What opens besides a regular file is a block device, which is never written to.
void report_not_regular(file_type type) {
    if (type != file_type::regular) {
        log_line(log_level::warning, "file is not regular (but device, fifo or something...).");
        log_line(log_level::warning, "Write-access disabled for safety !");
    }
}

// Of the file that is open, and not of whatever has its name by now.
bool is_read_only(const zq_streamfile& file) {
    file_status status;
    // Looks at the owner's write bit alone: permissions 0444 give true, 0644 false. With false,
    // the denial has another cause and lifting the attribute wouldn't help.
    return file.file_status(status) == 0 && status.type == file_type::regular &&
           (status.permissions & permission_owner_write) == 0;
}

// The attribute is lifted on the file that was opened, as a save would reach it, and never on one that has taken
// its name while the question waited.
bool offer_to_make_writable(const zq_streamfile& file) {
    const std::string path = file.get_desc();
    const save_target* target = nullptr;
    // Without a target there is nothing to change, so the user isn't asked.
    if (file.get_save_target(target) != 0)
        return false;
    if (message_box_printf(box_buttons::yes | box_buttons::no, "title",
                           "%s: stream error (Permission denied), seems to be a (DOS) read-only file. "
                           "Change attribute ?",
                           path) != button_yes)
        return false;
    const int error = target->clear_read_only();
    // A refusal has a text of its own that explains it; any other error is shown by its number.
    if (is_refusal(error))
        error_box("%s: error changing attribute: %s", path, refusal_text(error, path));
    else if (error != 0)
        error_box("%s: error (%04x) changing attribute", path, error);
    // True lets stream_error_handler() have the operation tried again, now that the file is
    // writable.
    return error == 0;
}

void make_window(zq_app& app, owned<zq_streamfile> file, file_open_mode mode) {
    // open_file() has replaced `automatic` by now; any mode but text gets the binary views.
    if (mode == file_open_mode::text)
        make_text_window(app, std::move(file));
    else
        make_binary_window(app, std::move(file));
}

} // namespace

bool open_file(zq_app& app, const std::string& name, file_open_mode mode, if_open policy) {
    const std::string path = sys_full_path(name);
    // Under a policy other than focus_it, a window that is already there is passed over and the
    // file gets another one.
    if (zq_window* window = app.windows().find_file_window(path); window && policy == if_open::focus_it) {
        app.focus(*window);
        return true;
    }

    file_status status;
    // A failure isn't reported here, because opening the file below fails too or goes on without
    // the status.
    const bool has_status = sys_stat_path(status, path) == 0;
    // Tested before the file is opened, since opening a FIFO for reading can block until something
    // writes to it.
    if (const char* kind = has_status ? unreadable_kind(status.type) : nullptr) {
        log_message(log_level::error,
                    "error loading file %s: it is %s; only regular files and block devices can be opened", path, kind);
        return false;
    }
    auto file = make<zq_file>(path, access_mode::read);
    if (const int error = file->get_error()) {
        log_message(log_level::error, "error loading file %s: %s", path, error_text(error));
        return false;
    }
    if (has_status)
        report_not_regular(status.type);
    // Attached only after the open has succeeded, so a failed open is logged and brings up no
    // error box.
    file->set_error_func(stream_error_handler);

    // The detection opens the path a second time, so it leaves the stream in `file` untouched.
    if (mode == file_open_mode::automatic)
        mode = detect_file_mode(path);
    log_message(log_level::information,
                mode == file_open_mode::text ? "loading text file %s..." : "loading binary file %s...", path);
    // Without this draw, the line just logged might not be seen until the window has been built.
    send_msg(app, msg_draw);
    make_window(app, std::move(file), mode);
    log_message(log_level::information, "%s: done.", path);
    return true;
}

void open_file_or_show_log(zq_app& app, const std::string& name, file_open_mode mode, if_open policy) {
    if (!open_file(app, name, mode, policy))
        open_log_window(app);
}

void open_untitled_file(zq_app& app, file_open_mode mode) {
    make_window(app, make<zq_mem_file>(), mode);
}

file_open_mode detect_file_mode(const std::string& name) {
    constexpr file_offset sample_size = 128;
    constexpr std::uint8_t first_unlikely_letter = 170;

    const auto file = make<zq_file>(name, access_mode::read);
    // A file that can't be read for a sample is taken as binary.
    if (file->get_error() != 0)
        return file_open_mode::binary;
    const byte_vector sample = file->bytes_at(0, sample_size);
    // Tabs and line breaks lie below the space, so they count as odd too; that is why a text may
    // have some odd bytes.
    const auto odd_count = static_cast<std::size_t>(
        std::ranges::count_if(sample, [](std::uint8_t byte) { return byte < ' ' || byte >= first_unlikely_letter; }));
    // One zero byte is enough for binary. Otherwise half the sample decides: of 128 bytes, 64 odd
    // ones make it binary and 63 leave it text. The test for an empty sample is needed because 0
    // >= 0 would make an empty file binary.
    const bool binary = std::ranges::count(sample, 0) != 0 || (!sample.empty() && odd_count * 2 >= sample.size());
    return binary ? file_open_mode::binary : file_open_mode::text;
}

bool stream_error_handler(zq_stream& stream) {
    constexpr int internal_error_mask = 0xffff;
    const int error = stream.get_error();
    const std::string name = stream.get_desc();
    if (error == system_error(EACCES)) {
        // The handler takes any stream, but only a file has an attribute to lift; for another
        // stream the cast gives null and the answer is false.
        const auto* const file = dynamic_cast<const zq_streamfile*>(&stream);
        return file && is_read_only(*file) && offer_to_make_writable(*file);
    }
    if (is_refusal(error_number_of(error)))
        return false; // nothing to try again; whoever asked says why
    // The flag marks an error number of the system, which has a text. Other errors are the
    // streams' own, shown by their low 16 bits, so 0x20003 appears as 0003.
    if ((error & system_error_flag) != 0)
        error_box("%s: stream error %04x: %s", name, error_number_of(error), error_text(error));
    else
        error_box("%s: internal stream error %04x", name, error & internal_error_mask);
    return false;
}

} // namespace zq
