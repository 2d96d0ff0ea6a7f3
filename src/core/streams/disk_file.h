#pragma once
// Files of the host: by descriptor, by name and temporary. Reads are cached; writes go straight through.

#include "core/streams/block_cache.h"
#include "core/streams/streamfile.h"
#include "sys/descriptor.h"
#include "sys/save_target.h"

#include <optional>

namespace zq {

class zq_sys_file : public zq_streamfile {
public:
    void init(descriptor file, access_mode mode);

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    std::size_t write_at(file_offset offset, byte_span data) override;
    file_offset get_size() const override;
    // Both take write access for as long as they need it.
    int extend(file_offset size) override;
    int truncate(file_offset size) override;
    int sync() override;
    void start_sync(file_offset offset, file_offset length) override;
    std::string get_desc() const override { return "file descriptor based file"; }

protected:
    // Goes on with another descriptor, and answers how closing the one before went.
    int adopt(descriptor file, access_mode mode);
    const descriptor& host_file() const { return file_; }

private:
    int resize(file_offset size);
    std::size_t noting_error(transfer result);

    descriptor file_;
    mutable block_cache cache_{file_};
};

enum class open_mode {
    existing,
    create, // makes the file, or empties it
    append, // makes the file if it is missing, and starts at its end
};

// Whether init() could open the file is told by get_error(). Only regular files are opened, and block devices
// for reading; a size of 4 GiB or more is refused with EFBIG. An existing file is found as a save finds it, and held:
// reopening it, for writing say, reaches that very file or fails, whatever has become of the name.
class zq_file : public zq_sys_file {
public:
    void init(std::string name, access_mode mode, open_mode how = open_mode::existing);
    // An existing file at `place`, which is found there or not at all.
    void init(const file_place& place, access_mode mode);
    // Goes on with the file that a save under `name` has just written to `target`.
    void init(std::string name, save_target target, access_mode mode);

    // Reopens the file. On failure the error value says why, and the file stays open as it was.
    bool set_access_mode(access_mode mode) override;
    int control_args(file_request& request) override;
    // Of the file that is open.
    int file_status(zq::file_status& status) const override;
    int get_save_target(const save_target*& target) const override;
    std::string get_filename() const override { return name_; }
    std::string get_desc() const override { return name_; }

private:
    bool open(access_mode mode, open_mode how);
    int try_open(access_mode mode, open_mode how);
    int hold_target(const file_place& place);
    int open_by_name(access_mode mode, open_mode how);
    int adopt_checked(descriptor file, access_mode mode);
    bool is_displaced() const;

    std::string name_;
    save_target target_;
    std::optional<int> target_error_; // once the target has been looked for: 0, or why the file may not be written
};

// Whether init() could make the file is told by get_error().
class zq_temp_file : public zq_sys_file {
public:
    void init(access_mode mode = access_mode::read_write);

    std::string get_desc() const override { return "temporary file"; }
};

} // namespace zq
