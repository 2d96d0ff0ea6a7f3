#include "core/streams/whole_file.h"

#include "core/streams/block_cache.h"
#include "sys/fatal_signal_hold.h"
#include "sys/file_replacement.h"
#include "sys/path.h"
#include "sys/refusal.h"
#include "sys/save_target.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace zq {
namespace {

constexpr std::size_t piece_size = 0x40000;

// Fills a file from its start.
class buffered_writer : public zq_stream {
public:
    void init(const descriptor& file) { file_ = &file; }

    access_mode get_access_mode() const override { return access_mode::write; }

    std::size_t write(byte_span data) override {
        buffer_.insert(buffer_.end(), data.begin(), data.end());
        const int error = buffer_.size() >= piece_size ? flush() : get_error();
        return error ? 0 : data.size();
    }

    int flush() {
        if (!get_error()) {
            const transfer result = file_->write_at(offset_, buffer_);
            offset_ += result.count;
            set_error(result.error ? system_error(result.error) : 0);
        }
        buffer_.clear();
        return get_error();
    }

private:
    const descriptor* file_ = nullptr;
    file_offset offset_ = 0;
    byte_vector buffer_;
};

// Copies the first `size` bytes, and answers how many arrived.
transfer copy_front(const descriptor& from, const descriptor& to, file_offset size) {
    byte_vector buffer(piece_size);
    transfer total;
    while (total.count < size && total.error == 0) {
        const auto piece = mutable_byte_span(buffer).first(std::min(piece_size, size - total.count));
        if (const transfer read = from.read_at(total.count, piece); read.count < piece.size())
            return {total.count, read.error ? read.error : EIO};
        const transfer written = to.write_at(total.count, piece);
        total = {total.count + written.count, written.error};
    }
    return total;
}

// So that a new name in the folder outlives a loss of power as well.
int sync_names(const descriptor& folder) {
    descriptor listing;
    if (const int error = listing.open(folder, ".", open_for::reading))
        return error;
    return listing.sync();
}

// Where a save in place makes its temporary files: beside the target, which takes no room elsewhere, or in the
// temporary folder where this user may not make files beside it. Errors there carry the mark that names the folder.
class copy_place {
public:
    explicit copy_place(const save_target& target) : folder_(&target.folder()) {}
    copy_place(const copy_place&) = delete;
    copy_place& operator=(const copy_place&) = delete;

    // The folder of the last file made.
    const descriptor& folder() const { return *folder_; }
    int marked(int error) const { return outside_.is_open() ? in_temporary_folder(error) : error; }

    [[nodiscard]] int make_nameless(descriptor& file) {
        return make([&](const descriptor& folder) { return file.open_temporary(folder); });
    }
    [[nodiscard]] int make_named(descriptor& file, std::string_view prefix, std::string& name) {
        return make([&](const descriptor& folder) { return file.create_unique(folder, prefix, name); });
    }

private:
    template <class Make> int make(const Make& make_in) {
        if (!outside_.is_open()) {
            const int error = make_in(*folder_);
            if (error != EACCES && error != EPERM)
                return error;
            if (const int outside_error = outside_.open(sys_temporary_folder(), open_for::naming_folder))
                return in_temporary_folder(outside_error);
            folder_ = &outside_;
        }
        return marked(make_in(*folder_));
    }

    const descriptor* folder_;
    descriptor outside_;
};

// Where the file was made in the temporary folder, its own errors say so; the writer's errors are its own.
int fill_file(const descriptor& file, const content_writer& write_content, const copy_place* place = nullptr) {
    const auto writer = make<buffered_writer>(file);
    const int error = write_content(*writer);
    // The stream knows the real reason when the writer has merely noticed that something failed.
    if (error && !writer->get_error())
        return error;
    const int stream_error = writer->flush();
    return place ? place->marked(stream_error) : stream_error;
}

// Begins with the name of the file whose old content it holds, where the host allows a name that long.
std::string backup_prefix(const std::string& name) {
    constexpr std::string_view mark = ".zq-old-";
    const std::string prefix = "." + name + std::string(mark);
    return prefix.size() + descriptor::unique_length <= NAME_MAX ? prefix : std::string(mark);
}

// Overwrites an existing file with finished content. Until the file is whole again, new or old, a copy of the old
// waits under a name of its own, and signals that would end the program wait too.
class in_place_save {
public:
    in_place_save(const save_target& target, copy_place& place, backup_sizes* resized)
        : target_(target), place_(place), resized_(resized) {}

    // From the first name made to the last removed, so that an ending signal leaves no stray file either.
    int run(const descriptor& content) {
        const fatal_signal_hold hold;
        if (const int error = back_up()) {
            forget_backup();
            return error;
        }
        const int error = overwrite(content);
        // Where the old content can't be put back either, its copy is all that is left of it.
        if (error && !put_back())
            return error;
        forget_backup();
        return error;
    }

private:
    int back_up() {
        if (const int error = target_.open(file_, open_for::updating))
            return error;
        if (const int error = place_.make_named(backup_, backup_prefix(target_.name()), backup_name_))
            return error;
        backup_folder_ = &place_.folder();
        const file_offset size = file_.size();
        const transfer copied = copy_front(file_, backup_, size);
        // A copy of a file that someone else is writing to could put back neither the old content nor theirs.
        if (const file_offset now = file_.size(); now != size) {
            if (resized_)
                *resized_ = {now, backup_.size()};
            return refused_file_resized_while_copied;
        }
        if (copied.error)
            return place_.marked(copied.error);
        if (const int error = backup_.sync())
            return place_.marked(error);
        return place_.marked(sync_names(*backup_folder_));
    }

    int overwrite(const descriptor& content) {
        const transfer copied = copy_front(content, file_, content.size());
        touched_ = copied.count;
        if (copied.error)
            return copied.error;
        touched_ = backup_.size();
        if (const int error = file_.resize(content.size()))
            return error;
        if (const int error = file_.sync())
            return error;
        return file_.close();
    }

    // Writes only where the save has written, so it gets by with the room that the save had. Its own failure
    // leaves nothing more to try; the caller reports the first one and still holds the new content.
    [[nodiscard]] bool put_back() {
        if (!file_.is_open() && target_.open(file_, open_for::updating) != 0)
            return false;
        const file_offset size = backup_.size();
        return file_.resize(size) == 0 && copy_front(backup_, file_, std::min(touched_, size)).error == 0 &&
               file_.sync() == 0;
    }

    void forget_backup() {
        if (!backup_name_.empty())
            sys_remove_entry(*backup_folder_, backup_name_);
    }

    const save_target& target_;
    copy_place& place_;
    backup_sizes* resized_;
    descriptor file_;
    descriptor backup_;
    std::string backup_name_;
    const descriptor* backup_folder_ = nullptr;
    file_offset touched_ = 0;
};

// For an existing regular file.
int overwrite_in_place(const save_target& target, const content_writer& write_content, const content_keeper& keep = {},
                       backup_sizes* resized = nullptr) {
    copy_place place(target);
    descriptor content;
    if (const int error = place.make_nameless(content))
        return error;
    if (const int error = fill_file(content, write_content, &place))
        return error;
    if (const int error = keep ? keep(content) : 0)
        return error;
    const int error = in_place_save(target, place, resized).run(content);
    forget_cached_file_data();
    return error;
}

int replace_whole(const save_target& target, const content_writer& write_content) {
    file_replacement replacement;
    if (const int error = replacement.begin(target)) {
        // A file that we may write to can lie in a folder that we may not.
        return error == EACCES && target.exists() ? overwrite_in_place(target, write_content) : error;
    }
    if (const int error = fill_file(replacement.file(), write_content))
        return error;
    return replacement.commit();
}

} // namespace

// Refuses what opening the target would refuse, which renaming over it would not.
int find_target(save_target& target, const file_place& place, const target_check& check) {
    if (const int error = target.find(place))
        return error;
    if (target.exists()) {
        descriptor file;
        if (const int error = target.open(file, open_for::updating))
            return error;
    }
    return check ? check(target) : 0;
}

int check_replace_file(const file_place& place, const target_check& check) {
    save_target target;
    return find_target(target, place, check);
}

int replace_target(const save_target& target, const content_writer& write_content) {
    if (target.exists() && target.has_other_names())
        return overwrite_in_place(target, write_content);
    return replace_whole(target, write_content);
}

int replace_file(const std::string& path, const content_writer& write_content, const target_check& check) {
    save_target target;
    if (const int error = find_target(target, path, check))
        return error;
    return replace_target(target, write_content);
}

int overwrite_target(const save_target& target, const content_writer& write_content, const content_keeper& keep,
                     backup_sizes* resized) {
    return target.exists() ? overwrite_in_place(target, write_content, keep, resized)
                           : replace_whole(target, write_content);
}

int overwrite_file(const std::string& path, const content_writer& write_content, const content_keeper& keep) {
    save_target target;
    if (const int error = find_target(target, path, {}))
        return error;
    return overwrite_target(target, write_content, keep);
}

std::string save_error_text(int error, std::string_view refused_link) {
    const int number = error_number_of(error);
    return is_refusal(number) && !refused_link.empty() ? refusal_text(number, refused_link) : error_text(error);
}

} // namespace zq
