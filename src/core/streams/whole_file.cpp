#include "core/streams/whole_file.h"

#include "core/streams/block_cache.h"
#include "sys/file_replacement.h"
#include "sys/refusal.h"
#include "sys/save_target.h"

#include <algorithm>
#include <cerrno>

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

int fill_file(const descriptor& file, const content_writer& write_content) {
    const auto writer = make<buffered_writer>(file);
    const int error = write_content(*writer);
    // The stream knows the real reason when the writer has merely noticed that something failed.
    return error && !writer->get_error() ? error : writer->flush();
}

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

// Overwrites an existing file with finished content, keeping a copy of the old to put back.
class in_place_save {
public:
    explicit in_place_save(const save_target& target) : target_(target) {}

    int run(const descriptor& content) {
        if (const int error = back_up())
            return error;
        const int error = overwrite(content);
        if (error)
            put_back();
        return error;
    }

private:
    int back_up() {
        if (const int error = target_.open(file_, open_for::updating))
            return error;
        if (const int error = backup_.open_temporary())
            return error;
        return copy_front(file_, backup_, file_.size()).error;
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
    void put_back() {
        if (!file_.is_open() && target_.open(file_, open_for::updating) != 0)
            return;
        (void)file_.resize(backup_.size());
        copy_front(backup_, file_, std::min(touched_, backup_.size()));
        (void)file_.sync();
    }

    const save_target& target_;
    descriptor file_;
    descriptor backup_;
    file_offset touched_ = 0;
};

// For an existing regular file.
int overwrite_in_place(const save_target& target, const content_writer& write_content) {
    descriptor content;
    if (const int error = content.open_temporary())
        return error;
    if (const int error = fill_file(content, write_content))
        return error;
    const int error = in_place_save(target).run(content);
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
int find_target(save_target& target, const std::string& path, const target_check& check) {
    if (const int error = target.find(path))
        return error;
    if (target.exists()) {
        descriptor file;
        if (const int error = target.open(file, open_for::updating))
            return error;
    }
    return check ? check(target) : 0;
}

int check_replace_file(const std::string& path, const target_check& check) {
    save_target target;
    return find_target(target, path, check);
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

int overwrite_target(const save_target& target, const content_writer& write_content) {
    return target.exists() ? overwrite_in_place(target, write_content) : replace_whole(target, write_content);
}

int overwrite_file(const std::string& path, const content_writer& write_content) {
    save_target target;
    if (const int error = find_target(target, path, {}))
        return error;
    return overwrite_target(target, write_content);
}

std::string save_error_text(int error, std::string_view refused_link) {
    const int number = error_number_of(error);
    return is_refusal(number) && !refused_link.empty() ? refusal_text(number, refused_link) : error_text(error);
}

} // namespace zq
