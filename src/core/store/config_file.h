#pragma once
// The layout shared by configuration, state and project files: a 10-character header (magic, version as four
// hexadecimal digits, format as two), then an object stream in that format.

#include "core/store/object_stream.h"
#include "sys/save_target.h"

#include <functional>
#include <string>
#include <string_view>

namespace zq {

enum class config_format { binary, text, compressed };

enum class config_status {
    ok,
    not_found,
    cannot_open,
    cannot_create, // any failure of a save
    wrong_magic,
    wrong_version,
    unknown_format,
    bad_content,
};

struct config_result {
    config_status status = config_status::ok;
    int error = 0;            // for cannot_open and cannot_create: see error_text()
    unsigned version = 0;     // for wrong_version: the one found
    unsigned line = 0;        // for bad_content in the text format
    std::string refused_link; // for cannot_create: a link on the way that was refused, for save_error_text()

    bool ok() const { return status == config_status::ok; }
};

struct config_kind {
    std::string_view magic;
    unsigned version;
};

using config_storer = std::function<void(zq_object_stream&)>;
// Answers 0 or an error.
using config_loader = std::function<int(zq_object_stream&)>;

// Null for an unknown format. The stream borrows the file.
owned<zq_object_stream> create_config_stream(zq_stream& file, config_format format);

// Whether a save writes through a link into an empty file. Such a link may have come with an archive, and lead to a
// file that only the user knows the worth of.
enum class empty_link { refuse, write_through };

// Saves in the format that the setting "misc/config format" names. A failure leaves the old file whole. A link is
// written through only to a file of this kind, or to an empty one where `through_empty` says so.
[[nodiscard]] config_result save_file_config(const file_place& place, config_kind kind, const config_storer& store,
                                             empty_link through_empty = empty_link::refuse);
// Whether such a save would be refused before anything is written, and why: 0 or an error as save_file_config()'s,
// which is refused_link_to_empty_file where the user may be asked whether to write through the link.
[[nodiscard]] int check_file_config(const file_place& place, config_kind kind);
[[nodiscard]] config_result load_file_config(const file_place& place, config_kind kind, const config_loader& load);
// The same from a stream that is open for reading only.
[[nodiscard]] config_result load_config(zq_stream& file, config_kind kind, const config_loader& load);

// Whether nothing was stored after the header.
bool config_holds_only_header(const std::string& path);

} // namespace zq
