/*
 * Puts streams on host descriptors. zq_sys_file does the reading and writing through `cache_`,
 * within the limits of access mode and file size; zq_file adds the name, reopening and the held
 * target; zq_temp_file adopts a temporary descriptor. Successful openings end in adopt(), which
 * swaps the descriptor and makes cached data stale. Reads and writes record their errors on the
 * stream, while resizing and syncing return an error number.
 */
#include "core/streams/disk_file.h"

#include "sys/file_status.h"
#include "sys/refusal.h"

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

// Merely opening a device or a FIFO can have effects, so the type is looked at first.
int check_file_type(const std::string& name, access_mode mode, open_mode how) {
    // A missing file is no error when the open mode may create it.
    file_status status;
    if (const int error = sys_stat_path(status, name))
        return error == ENOENT && how != open_mode::existing ? 0 : error;
    return refusal_to_open(status.type, has(mode, access_mode::write));
}

open_for purpose_of(access_mode mode, open_mode how) {
    if (how == open_mode::create)
        return open_for::creating;
    if (how == open_mode::append)
        return open_for::keeping;
    return has(mode, access_mode::write) ? open_for::updating : open_for::reading;
}

} // namespace

void zq_sys_file::init(descriptor file, access_mode mode) {
    adopt(std::move(file), mode);
}

int zq_sys_file::adopt(descriptor file, access_mode mode) {
    // An error in closing the old descriptor is returned, but the new one is adopted all the same.
    const int error = file_.close();
    file_ = std::move(file);
    // Blocks of the former file must not be served for the new one. The base class is then named
    // outright, because the override in zq_file would open the file again.
    forget_cached_file_data();
    (void)zq_streamfile::set_access_mode(mode);
    return error;
}

std::size_t zq_sys_file::noting_error(transfer result) {
    if (result.error)
        set_error(system_error(result.error));
    // Bytes moved before an error still count, so the caller gets both the count and the error.
    return result.count;
}

std::size_t zq_sys_file::read_at(file_offset offset, mutable_byte_span buffer) {
    // Reading without read access yields no bytes and sets no error, whereas writing without write
    // access sets EACCES.
    if (!has(get_access_mode(), access_mode::read) || offset >= max_file_size)
        return 0;
    return noting_error(cache_.read_at(offset, buffer));
}

std::size_t zq_sys_file::write_at(file_offset offset, byte_span data) {
    if (!has(get_access_mode(), access_mode::write))
        return noting_error({.error = EACCES});
    // The offset is tested alone first, so that a huge one cannot wrap the sum round to a small
    // value.
    if (offset > max_file_size || offset + data.size() > max_file_size)
        return noting_error({.error = EFBIG});
    return noting_error(cache_.write_at(offset, data));
}

file_offset zq_sys_file::get_size() const {
    return std::min(cache_.size(), max_file_size);
}

int zq_sys_file::extend(file_offset size) {
    forget_cached_file_data(); // judged by a stale size, extending could cut the file
    return size > get_size() ? resize(size) : 0;
}

int zq_sys_file::truncate(file_offset size) {
    return resize(size);
}

int zq_sys_file::resize(file_offset size) {
    if (size > max_file_size)
        return EFBIG;
    const access_mode mode = get_access_mode();
    // A file opened only for reading gets write access for the length of this call, which for
    // zq_file means opening it again.
    if (!set_access_mode(mode | access_mode::write))
        return error_number_of(failure());
    const int error = cache_.resize(size);
    (void)set_access_mode(mode); // on failure the file merely stays writable
    return error;
}

int zq_sys_file::sync() {
    return has(get_access_mode(), access_mode::write) ? file_.sync() : 0;
}

void zq_sys_file::start_sync(file_offset offset, file_offset length) {
    file_.start_sync(offset, length);
}

void zq_file::init(std::string name, access_mode mode, open_mode how) {
    name_ = std::move(name);
    if (open(mode, how) && how == open_mode::append)
        seek(get_size());
}

void zq_file::init(const file_place& place, access_mode mode) {
    name_ = place.path;
    target_error_ = hold_target(place);
    // By its name, the file could be found in whatever folder has taken the held one's name.
    if (place.folder && *target_error_ != 0)
        set_error(system_error(*target_error_));
    else
        open(mode, open_mode::existing);
}

void zq_file::init(std::string name, save_target target, access_mode mode) {
    name_ = std::move(name);
    target_ = std::move(target);
    // With this value set, try_open() uses the target handed over and does not look the name up
    // again.
    target_error_ = target_.exists() ? 0 : target_.find_made();
    open(mode, open_mode::existing);
}

bool zq_file::set_access_mode(access_mode mode) {
    return mode == get_access_mode() || open(mode, open_mode::existing);
}

bool zq_file::open(access_mode mode, open_mode how) {
    // Tries again for as long as the error function returns true. A success sets the error to 0
    // and so clears that of an earlier try.
    do {
        const int error = try_open(mode, how);
        set_error(error ? system_error(error) : 0);
    } while (get_error() && call_error_func());
    return get_error() == 0;
}

// Every opening after the first reaches the file that the first found, or fails.
int zq_file::try_open(access_mode mode, open_mode how) {
    // Closing passes on the descriptor's own error, which adopt_checked() drops when it changes
    // from one open file to another.
    if (mode == access_mode::closed)
        return adopt({}, mode);
    // Creating and appending do not hold a target. A file just created therefore looks its target
    // up by name at the first reopening, for instance when its access mode changes.
    if (how != open_mode::existing)
        return open_by_name(mode, how);
    if (!target_error_)
        target_error_ = hold_target(name_);
    // Reading goes where the name leads, as anywhere else; writing obeys the rule of every save.
    if (*target_error_ != 0)
        return has(mode, access_mode::write) ? *target_error_ : open_by_name(mode, how);
    descriptor file;
    if (const int error = target_.open(file, purpose_of(mode, how)))
        return error;
    return adopt_checked(std::move(file), mode);
}

int zq_file::hold_target(const file_place& place) {
    if (const int error = target_.find(place))
        return error;
    // The lookup can succeed for a file that is not there, which counts as ENOENT here.
    return target_.exists() ? 0 : ENOENT;
}

int zq_file::open_by_name(access_mode mode, open_mode how) {
    if (const int error = check_file_type(name_, mode, how))
        return error;
    descriptor file;
    if (const int error = file.open(name_, purpose_of(mode, how)))
        return error;
    return adopt_checked(std::move(file), mode);
}

int zq_file::adopt_checked(descriptor file, access_mode mode) {
    // The size is checked before the swap, so when the file is too large the one open until now
    // stays in use.
    if (file.size() > max_file_size)
        return EFBIG;
    adopt(std::move(file), mode); // whoever wrote has learnt of any failure from sync()
    return 0;
}

int zq_file::control_args(file_request& request) {
    switch (request.command) {
    // This calls open() directly, because set_access_mode() returns at once when the mode stays
    // the same.
    case file_command::reopen: return open(get_access_mode(), open_mode::existing) ? 0 : error_number_of(get_error());
    case file_command::is_displaced: request.flag = is_displaced(); return 0;
    default: return zq_sys_file::control_args(request);
    }
}

bool zq_file::is_displaced() const {
    // Without a held target, whether never looked up or not found, the open descriptor is compared
    // with what the name leads to now.
    return target_error_ == 0 ? !target_.is_in_place() : !host_file().is_found_at(name_);
}

int zq_file::file_status(zq::file_status& status) const {
    // An open file is asked through its descriptor, so the answer concerns the file in use even if
    // its name now leads elsewhere.
    return host_file().is_open() ? sys_stat_open_file(status, host_file().number()) : sys_stat_path(status, name_);
}

int zq_file::get_save_target(const save_target*& target) const {
    target = &target_;
    // EBADF stands for a target that has not been looked up yet; the pointer is set in any case.
    return target_error_.value_or(EBADF);
}

void zq_temp_file::init(access_mode mode) {
    descriptor file;
    if (const int error = file.open_temporary())
        set_error(system_error(error));
    else
        adopt(std::move(file), mode);
}

} // namespace zq
