/*
 * Saves and loads files that consist of a short plain header and an object stream. A save first
 * finds the real target and judges any link on the way, then writes header and content through
 * replace_target(). A load checks magic, version and format in that order, and the format read
 * from the header decides which stream is laid over the rest of the file. The content itself is
 * left to the caller's storer and loader, which have to agree on its fields.
 */
#include "core/store/config_file.h"

#include "core/format.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/settings/config.h"
#include "core/store/object_stream_bin.h"
#include "core/store/object_stream_txt.h"
#include "core/streams/compressed_stream.h"
#include "core/streams/disk_file.h"
#include "core/streams/whole_file.h"
#include "sys/refusal.h"

#include <cerrno>

namespace zq {
namespace {

// write_config() and load_config() share these widths. A config_kind must keep to them: a magic of
// another length would shift the digits after it, and a version above ffff could not be matched by
// four digits.
constexpr std::size_t magic_size = 4;
constexpr std::size_t version_digits = 4;
constexpr std::size_t format_digits = 2;
constexpr std::size_t header_size = magic_size + version_digits + format_digits;
constexpr std::size_t compressed_block_size = 10240;
constexpr config_format default_format = config_format::compressed;
// Stays in the file after the header, for the text stream to pass over. config_holds_only_header()
// compares it byte for byte.
constexpr std::string_view generated_file_comment = "\n#\n#\tThis is a generated file!\n#\n";

// Relies on `compressed` being the last enumerator: 0 to 2 are accepted, 3 is not. A number that
// could not be parsed comes in as nullopt and goes out as such.
std::optional<config_format> known_format(std::optional<qword> number) {
    if (!number || *number > static_cast<qword>(config_format::compressed))
        return std::nullopt;
    return static_cast<config_format>(*number);
}

// A setting out of range, such as 7, falls back to the default instead of making the save fail.
config_format configured_format() {
    return known_format(config_dword("misc/config format", to_underlying(default_format))).value_or(default_format);
}

int write_config(zq_stream& file, config_kind kind, config_format format, const config_storer& store) {
    // For version 0x123 in the text format the digits after the magic are 012301.
    std::string header = fmt_string("%s%0*x%0*x", kind.magic, version_digits, kind.version, format_digits, format);
    if (format == config_format::text)
        header += generated_file_comment;
    if (const int error = file.write_all(bytes_of(header)))
        return error;
    // The stream is a temporary, released at the end of this statement. Held in a variable, it
    // would still be alive when the error is read below.
    store(*create_config_stream(file, format));
    return file.get_error(); // only now: releasing the stream has written the last block
}

// A link beside an analysed file may have come with it, from an archive say, and must not make a save overwrite what
// it leads to. So a link is written through only to a file of the same kind, or to an empty one, as a dotfile manager
// leaves it before the first save, once the user has agreed.
target_check link_target_check(const std::string& path, config_kind kind, empty_link through_empty) {
    // Captures copies, as the check runs after this function has returned. kind.magic is still a
    // view, so its text must last until then.
    return [path, kind, through_empty](const save_target& target) {
        if (!target.is_behind_link() || !target.exists())
            return 0;
        descriptor file;
        if (const int error = target.open(file, open_for::reading))
            return error;
        byte_vector magic(magic_size);
        const transfer read = file.read_at(0, magic);
        if (read.error)
            return read.error;
        if (read.count == 0)
            return through_empty == empty_link::write_through ? 0 : static_cast<int>(refused_link_to_empty_file);
        // A file of one to three bytes fills the buffer only in part, hence the test of the count;
        // it is refused as another kind.
        if (read.count == magic.size() && text_of(magic) == kind.magic)
            return 0;
        log_message(log_level::error, "%s leads to %s, which holds no %s file: it is left as it is", path,
                    target.path(), kind.magic);
        return static_cast<int>(refused_link_to_another_kind);
    };
}

} // namespace

owned<zq_object_stream> create_config_stream(zq_stream& file, config_format format) {
    switch (format) {
    case config_format::binary: return make<zq_object_stream_bin>(file);
    case config_format::text: return make<zq_object_stream_txt>(file);
    case config_format::compressed:
        // The object stream owns the compressing layer, which in turn borrows the file, so the
        // file must outlive the result.
        return make<zq_object_stream_bin>(make<zq_compressed_stream>(file, compressed_block_size));
    }
    return nullptr;
}

config_result save_file_config(const file_place& place, config_kind kind, const config_storer& store,
                               empty_link through_empty) {
    save_target target;
    // The link is judged here, before replace_target() is given anything to write.
    int error = find_target(target, place, link_target_check(place.path, kind, through_empty));
    if (error == 0)
        error = replace_target(target,
                               [&](zq_stream& file) { return write_config(file, kind, configured_format(), store); });
    if (error)
        return {.status = config_status::cannot_create, .error = error, .refused_link = target.refused_link()};
    return {};
}

// Always checks with `refuse`, so that a link to an empty file is reported and the caller can ask
// the user before saving with `write_through`.
int check_file_config(const file_place& place, config_kind kind) {
    return check_replace_file(place, link_target_check(place.path, kind, empty_link::refuse));
}

config_result load_file_config(const file_place& place, config_kind kind, const config_loader& load) {
    const auto file = make<zq_file>(place, access_mode::read);
    // A missing file has its own status, so that callers can tell it from one that is there but
    // cannot be opened.
    if (const int error = file->get_error())
        return {error == system_error(ENOENT) ? config_status::not_found : config_status::cannot_open, error};
    return load_config(*file, kind, load);
}

config_result load_config(zq_stream& file, config_kind kind, const config_loader& load) {
    std::string header(header_size, '\0');
    // A file too short for a header counts as one with the wrong magic.
    if (!file.read_exactly(mutable_bytes_of(header)) || !header.starts_with(kind.magic))
        return {config_status::wrong_magic};

    // Digits that cannot be parsed count as version 0, which is then reported as the version
    // found.
    const auto version = low_dword(parse_digits(header.substr(magic_size, version_digits), hex_base).value_or(0));
    if (version != kind.version)
        return {.status = config_status::wrong_version, .version = version};

    const auto format = known_format(parse_digits(header.substr(magic_size + version_digits), hex_base));
    if (!format)
        return {config_status::unknown_format};

    // Kept in a variable because the line of the error is asked for after the loader has failed.
    const auto stream = create_config_stream(file, *format);
    // The loader's answer alone decides, so a loader has to pass on the stream's error.
    if (load(*stream) != 0)
        return {.status = config_status::bad_content, .line = stream->get_error_line()};
    return {};
}

bool config_holds_only_header(const std::string& path) {
    const auto file = make<zq_file>(path, access_mode::read);
    // Asks for one byte more than the comment has: content after the comment then makes the texts
    // differ. Without the comment, `rest` must be empty.
    const byte_vector rest = file->bytes_at(header_size, generated_file_comment.size() + 1);
    return file->get_error() == 0 && (rest.empty() || text_of(rest) == generated_file_comment);
}

} // namespace zq
