#pragma once
// Seekable files, and the base of every file layer.

#include "core/streams/stream.h"

#include <optional>

namespace zq {

struct file_status;
class save_target;

// Each layer answers the commands it knows and hands the others down.
enum class file_command {
    discard = 1,        // drop the pending edits
    write_back = 2,     // save the pending edits
    is_modified = 3,    // does the range, or `bit` of the byte at its offset, hold a pending edit? Answered in `flag`
    clear_modified = 4, // the content as it stands counts as saved
    restore = 5,        // drop the pending edits of the range
    reopen = 6,
    get_relocation = 7,      // answered in `flag`
    set_relocation = 8,      // taken from `flag`
    is_displaced = 9,        // does the name no longer lead to the file that is open? Answered in `flag`
    is_outdated = 10,        // would saving overwrite what someone else has saved meanwhile? Answered in `flag`
    is_relocation_data = 11, // does a byte of the range hold a relocation's own data, which the loader replaces and
                             // an edit would break? Answered in `flag`
    memory_to_save = 12,     // how much memory saving the pending edits would take. Answered in `length`
    write_back_unless_outdated = 13, // save the pending edits unless `is_outdated`, which is answered in `flag`
};

struct file_request {
    file_command command;
    file_offset offset = 0;
    file_offset length = 0;
    std::optional<unsigned> bit;
    bool flag = false;
};

// A subclass implements read_at() and write_at(). The position that read() and write() use is kept here, so each layer
// of a chain has its own. Operations that can fail answer 0 or an error number.
class zq_streamfile : public zq_stream {
public:
    virtual std::size_t read_at(file_offset, mutable_byte_span) { return 0; }
    virtual std::size_t write_at(file_offset, byte_span) { return 0; }

    std::optional<std::uint8_t> byte_at(file_offset offset);
    // As much of the range as the file holds. A size far beyond the file costs nothing.
    byte_vector bytes_at(file_offset offset, file_offset size);
    // Answers 0 or why not all of it was written.
    [[nodiscard]] int write_all_at(file_offset offset, byte_span data);

    std::size_t read(mutable_byte_span buffer) final;
    std::size_t write(byte_span data) final;
    virtual int seek(file_offset offset);
    file_offset tell() const { return position_; }

    virtual file_offset get_size() const { return 0; }
    // Grows the file to `size` with zeros.
    [[nodiscard]] virtual int extend(file_offset size);
    [[nodiscard]] virtual int truncate(file_offset size);
    // Makes sure that what was written has reached the disk. A save is not done until this has answered 0.
    [[nodiscard]] virtual int sync() { return 0; }
    // Lets the disk begin to take what was written to the range, without waiting: the sync that follows waits for
    // less. Nothing fails here that the sync would not report.
    virtual void start_sync(file_offset /*offset*/, file_offset /*length*/) {}

    // Empty for a file without a name.
    virtual std::string get_filename() const { return {}; }
    // Files that are not on disk report only their size.
    virtual int file_status(zq::file_status& status) const;
    // The file on disk that a save by name must reach: the one that was opened, held since. Answers 0 with it, or why
    // such a save is refused, with the target as far as it was found where there is one; ENOTSUP for a file that
    // wasn't opened by name.
    [[nodiscard]] virtual int get_save_target(const save_target*& target) const;

    // The innermost file of a chain of layers; null for a file that is no layer.
    virtual zq_streamfile* get_layered() const { return nullptr; }
    // Replaces the innermost file, which is released if its layer owned it.
    virtual void set_layered(maybe_owned<zq_streamfile>&&) {}

    // ENOSYS when no layer knows the command.
    [[nodiscard]] virtual int control_args(file_request& request);
    [[nodiscard]] int control(file_command command, file_offset offset = 0, file_offset length = 0);
    // Asks a command that is answered in `flag`; false when no layer knows it.
    bool query(file_request request);
    // 0 when no layer holds edits in memory.
    [[nodiscard]] file_offset memory_to_save();

private:
    file_offset position_ = 0;
};

// The file's name, or "Untitled".
std::string display_name(const zq_streamfile& file);

class zq_layer_streamfile : public zq_streamfile {
public:
    void init(maybe_owned<zq_streamfile> file) { file_ = std::move(file); }

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override {
        return file_->read_at(offset, buffer);
    }
    std::size_t write_at(file_offset offset, byte_span data) override { return file_->write_at(offset, data); }
    file_offset get_size() const override { return file_->get_size(); }
    int extend(file_offset size) override { return file_->extend(size); }
    int truncate(file_offset size) override { return file_->truncate(size); }
    int sync() override { return file_->sync(); }
    void start_sync(file_offset offset, file_offset length) override { file_->start_sync(offset, length); }
    std::string get_filename() const override { return file_->get_filename(); }
    int file_status(zq::file_status& status) const override { return file_->file_status(status); }
    int get_save_target(const save_target*& target) const override { return file_->get_save_target(target); }
    int control_args(file_request& request) override { return file_->control_args(request); }

    access_mode get_access_mode() const override { return file_->get_access_mode(); }
    bool set_access_mode(access_mode mode) override { return file_->set_access_mode(mode); }
    int get_error() const override { return file_->get_error(); }
    void set_error(int error) override { file_->set_error(error); }
    void set_error_func(error_func handler) override { file_->set_error_func(std::move(handler)); }
    std::string get_desc() const override { return file_->get_desc(); }

    zq_streamfile* get_layered() const override;
    void set_layered(maybe_owned<zq_streamfile>&& file) override;

protected:
    zq_streamfile& wrapped() const { return *file_; }

private:
    maybe_owned<zq_streamfile> file_;
};

} // namespace zq
