/*
 * Presents a file both as lines to edit and as a stream of bytes. Edits go through replace, which
 * works on lines_, drops the remembered tokens and sets dirty_. The lines can still depend on the
 * file beneath for their bytes, so save moves them onto a copy before the file is overwritten and
 * back once it has been reopened. A stamp of the file, noted on loading and saving, lets
 * is_outdated tell when someone else has changed it.
 */
#include "viewers/text/text_file.h"

#include "core/exception.h"
#include "core/streams/disk_file.h"
#include "core/streams/memory_file.h"
#include "core/streams/whole_file.h"
#include "sys/refusal.h"

#include <algorithm>
#include <cerrno>

namespace zq {

void zq_ltextfile::init(maybe_owned<zq_streamfile> file) {
    zq_layer_streamfile::init(std::move(file));
    load();
}

void zq_ltextfile::load() {
    // Taken before reading: if the file changes during the load, the stamp is the older one and
    // is_outdated reports it.
    note_stamp();
    lines_.load(wrapped());
    tokens_.forget_from(0);
    dirty_ = false;
}

std::string zq_ltextfile::get_line(std::size_t line) const {
    return std::string(has_line(line) ? lines_.text(line) : "");
}

std::size_t zq_ltextfile::line_length(std::size_t line) const {
    return has_line(line) ? lines_.record(line).length : 0;
}

text_pos zq_ltextfile::clamp(text_pos pos) const {
    // Needs at least one line, as the count minus one would wrap at zero. In a text of 3 lines
    // whose last has 5 characters, {7, 1} becomes {2, 5}; a column too far right becomes the
    // line's length.
    const std::size_t line = std::min(pos.line, line_count() - 1);
    return std::min(pos, {line, line_length(line)});
}

file_offset zq_ltextfile::line_to_offset(text_pos pos) const {
    pos = clamp(pos);
    return lines_.record(pos.line).offset + pos.column;
}

text_pos zq_ltextfile::offset_to_line(file_offset offset) const {
    const std::size_t line = lines_.line_at(offset);
    // For a line that starts at offset 20, offset 25 gives column 5.
    return {line, offset - lines_.record(line).offset};
}

text_fragment zq_ltextfile::replace(text_range range, const text_fragment& inserted) {
    range = {clamp(range.start), clamp(range.end)};
    // A lexer's state carries over from line to line, so a change can recolour everything below it
    // but nothing above.
    tokens_.forget_from(range.start.line);
    dirty_ = true;
    return lines_.replace(range, inserted);
}

void zq_ltextfile::save() {
    const save_target* target = nullptr;
    // Thrown before anything is written, so text and file are as they were. The target may still
    // be null here.
    if (const int error = wrapped().get_save_target(target))
        throw zq_msg_exception("%s", save_error_text(error, target ? target->refused_link() : ""));
    const auto write_text = [this](zq_stream& destination) { return copy_whole_to(destination); };
    const auto keep_text = [this](const descriptor& copy) { return read_from_copy(copy); };
    backup_sizes resized;
    int error = overwrite_target(*target, write_text, keep_text, &resized);
    // Asking for write access lets the error handler offer to lift a read-only attribute.
    if (error_number_of(error) == EACCES && set_access_mode(access_mode::read_write) &&
        set_access_mode(access_mode::read))
        error = overwrite_target(*target, write_text, keep_text, &resized);
    note_stamp(); // putting the old content back after a failure changes it too
    // With a temporary copy in place, the text no longer depends on the file and there is nothing
    // to move.
    if (error && !temporary_copy_)
        move_to_temporary_copy();
    if (error && lines_.damaged())
        throw zq_msg_exception("it has changed on disk, and the text was too large to be held in memory");
    if (error == refused_file_resized_while_copied)
        throw zq_msg_exception("couldn't write backup file - file not saved. (o=%d, t=%d)", resized.file, resized.copy);
    if (error)
        throw zq_msg_exception("%s", error_text(error));

    // If reopening fails, the text goes on reading from the copy, but the save still counts.
    if (wrapped().control(file_command::reopen) == 0)
        rebase_on_file();
    dirty_ = false;
}

// From here on the text is safe whatever becomes of the file.
int zq_ltextfile::read_from_copy(const descriptor& copy) {
    descriptor own;
    // A descriptor of its own keeps the copy open after the caller has closed the one passed in.
    if (const int error = own.duplicate(copy))
        return error;
    auto file = make<zq_sys_file>(std::move(own), access_mode::read);
    // The lines have to leave the old copy first, since the assignment below destroys it.
    lines_.rebase_on(*file);
    temporary_copy_ = std::move(file);
    return 0;
}

// For a save that failed before the text was safe: something is amiss with the file, so the text stops relying on it,
// where the temporary folder has the room.
void zq_ltextfile::move_to_temporary_copy() {
    auto copy = make<zq_temp_file>();
    // The damage is checked after copying, which reads the whole text. If a condition fails, the
    // new copy is dropped and the lines stay where they are.
    if (copy->get_error() == 0 && copy_whole_to(*copy) == 0 && !lines_.damaged()) {
        lines_.rebase_on(*copy);
        temporary_copy_ = std::move(copy);
    }
}

int zq_ltextfile::copy_whole_to(zq_stream& destination) {
    // copy_to starts at the current position, which this moves for the whole stream.
    seek(0);
    return copy_to(destination);
}

void zq_ltextfile::rebase_on_file() {
    // In this order, because the lines may still be reading from the copy that is then deleted.
    lines_.rebase_on(wrapped());
    temporary_copy_.reset();
}

// Nothing is loaded, and the text counts as saved afterwards, so the new file must already hold
// this very text.
void zq_ltextfile::set_layered(maybe_owned<zq_streamfile>&& file) {
    zq_layer_streamfile::set_layered(std::move(file));
    rebase_on_file();
    note_stamp();
    dirty_ = false;
}

void zq_ltextfile::note_stamp() {
    stamp_ = disk_stamp();
}

// Of the file that a save would write, which is the one that was opened as long as the name leads to it.
std::optional<file_stamp> zq_ltextfile::disk_stamp() const {
    const save_target* target = nullptr;
    return wrapped().get_save_target(target) == 0 ? target->stamp() : sys_file_stamp(get_filename());
}

// A file that has vanished holds nothing that could be lost.
bool zq_ltextfile::is_outdated() const {
    const std::optional<file_stamp> present = disk_stamp();
    // A file that had no stamp when last noted but has one now counts as outdated too.
    return present && present != stamp_;
}

std::size_t zq_ltextfile::read_at(file_offset offset, mutable_byte_span buffer) {
    std::size_t count = 0;
    while (count < buffer.size() && offset + count < get_size()) {
        // bytes_at may return less than is wanted, so the loop goes piece by piece: a buffer of 10
        // takes 4 bytes from a piece of 4 and 6 from the next.
        const std::string_view bytes = lines_.bytes_at(offset + count).substr(0, buffer.size() - count);
        // Short of the end, an empty piece means that the bytes can't be had any more. The count
        // so far is returned with the error set.
        if (bytes.empty()) {
            set_error(system_error(ESTALE));
            break;
        }
        std::ranges::copy(bytes_of(bytes), buffer.begin() + count);
        count += bytes.size();
    }
    return count;
}

std::size_t zq_ltextfile::write_at(file_offset offset, byte_span data) {
    const text_pos pos = offset_to_line(offset);
    // The range is empty, so the data is inserted: 3 bytes written at offset 10 move what stood
    // there to 13.
    if (!data.empty())
        replace({pos, pos}, text_fragment::from(std::string(text_of(data))));
    return data.size();
}

int zq_ltextfile::extend(file_offset) {
    return ENOSYS;
}

int zq_ltextfile::truncate(file_offset) {
    return ENOSYS;
}

int zq_ltextfile::file_status(zq::file_status& status) const {
    const int error = zq_layer_streamfile::file_status(status);
    // The size is that of the edited text, which can differ from the file on disk until the next
    // save.
    status.size = get_size();
    return error;
}

int zq_ltextfile::control_args(file_request& request) {
    switch (request.command) {
    case file_command::discard: load(); return 0;
    // Reports success without writing anything; the text reaches the disk through save().
    case file_command::write_back: return 0;
    case file_command::is_modified: request.flag = dirty_; return 0;
    case file_command::is_outdated: request.flag = is_outdated(); return 0;
    case file_command::clear_modified: clear_modified(); return 0;
    default: return zq_layer_streamfile::control_args(request);
    }
}

owned<zq_ltextfile> make_memory_text(std::string_view content) {
    // The content is copied, so the view needn't outlive the call.
    return make<zq_ltextfile>(make<zq_mem_file>(byte_vector(content.begin(), content.end())));
}

} // namespace zq
