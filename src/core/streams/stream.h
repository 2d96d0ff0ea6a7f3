#pragma once
// Sequential byte streams, and the layer that forwards to another stream.

#include "core/bytes.h"
#include "core/flag_set.h"
#include "core/owned.h"

#include <functional>
#include <limits>
#include <string>

namespace zq {

enum class access_mode : std::uint8_t { closed = 0, read = 1, write = 2, read_write = 3 };
template <> inline constexpr bool is_flag_set<access_mode> = true;

// A stream's error value is 0 or an error number; one that the host reported carries this flag.
inline constexpr int system_error_flag = std::numeric_limits<int>::min();

constexpr int system_error(int error_number) {
    return error_number | system_error_flag;
}

constexpr int error_number_of(int error) {
    return error & ~system_error_flag;
}

// Marks the error of a temporary file that had to be made in the temporary folder, outside the folder of the file that
// is saved. Where it carries the mark, error_text() names that folder.
inline constexpr int temporary_folder_flag = 0x40000000;

constexpr int in_temporary_folder(int error) {
    return error == 0 ? 0 : error | temporary_folder_flag;
}

// The reason to show the user. The error may or may not carry the flags.
std::string error_text(int error);

// Reads and writes answer how many bytes they moved. One that fails also leaves the reason as the error value, where
// it stays until it is set again.
class zq_stream {
public:
    // Asked when opening fails; true means "try again".
    using error_func = std::function<bool(zq_stream&)>;

    zq_stream() = default;
    zq_stream(const zq_stream&) = delete;
    zq_stream& operator=(const zq_stream&) = delete;
    virtual ~zq_stream() = default;

    void init() {}
    virtual void done() {}

    virtual std::size_t read(mutable_byte_span) { return 0; }
    virtual std::size_t write(byte_span) { return 0; }

    [[nodiscard]] bool read_exactly(mutable_byte_span buffer) { return read(buffer) == buffer.size(); }
    // Answers 0 or why not all of it was written.
    [[nodiscard]] int write_all(byte_span data) { return write(data) == data.size() ? 0 : failure(); }
    // Copies the rest of this stream. Answers 0, or the error of the read or write that failed.
    [[nodiscard]] int copy_to(zq_stream& destination);

    virtual access_mode get_access_mode() const { return access_mode_; }
    [[nodiscard]] virtual bool set_access_mode(access_mode mode);

    virtual int get_error() const { return error_; }
    virtual void set_error(int error) { error_ = error; }
    // The reason for a failure that has just been seen: the error value, or EIO where there is none.
    int failure() const;
    virtual void set_error_func(error_func handler) { error_func_ = std::move(handler); }

    virtual std::string get_desc() const { return {}; }

protected:
    bool call_error_func() { return error_func_ && error_func_(*this); }

private:
    error_func error_func_;
    int error_ = 0;
    access_mode access_mode_ = access_mode::closed;
};

// Writes the content and answers 0, or an error to abandon the save (ECANCELED, say). The stream is buffered and
// remembers its first failure, so single writes need no check.
using content_writer = std::function<int(zq_stream&)>;

// The error value of a chain of layers lives in its innermost stream.
class zq_layer_stream : public zq_stream {
public:
    void init(maybe_owned<zq_stream> stream) { stream_ = std::move(stream); }

    std::size_t read(mutable_byte_span buffer) override { return stream_->read(buffer); }
    std::size_t write(byte_span data) override { return stream_->write(data); }
    access_mode get_access_mode() const override { return stream_->get_access_mode(); }
    bool set_access_mode(access_mode mode) override { return stream_->set_access_mode(mode); }
    int get_error() const override { return stream_->get_error(); }
    void set_error(int error) override { stream_->set_error(error); }
    void set_error_func(error_func handler) override { stream_->set_error_func(std::move(handler)); }
    std::string get_desc() const override { return stream_->get_desc(); }

protected:
    zq_stream& wrapped() const { return *stream_; }

private:
    maybe_owned<zq_stream> stream_;
};

} // namespace zq
