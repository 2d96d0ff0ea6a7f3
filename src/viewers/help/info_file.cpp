#include "viewers/help/info_file.h"

#include "core/format.h"
#include "core/streams/disk_file.h"
#include "sys/file_status.h"
#include "sys/path.h"
#include "viewers/help/gunzip.h"

namespace zq {
namespace {

// Far beyond any real manual, and small enough that a hostile file that packs into a few kilobytes can't take the
// memory.
constexpr std::size_t max_document_size = 0x1000000;
constexpr std::size_t bytes_per_mib = 0x100000;

// A manual is split into parts of about 300 kB; the largest have a few dozen.
constexpr std::size_t max_parts = 256;

bool is_regular_file(const std::string& path) {
    file_status status;
    return sys_stat_path(status, path) == 0 && status.type == file_type::regular;
}

struct document_text {
    std::optional<std::string> text; // none when the file can't be opened or read
    std::string problem;
};

std::string unpack_problem(const unpacked_data& unpacked) {
    switch (unpacked.status) {
    case unpack_status::ok: break;
    case unpack_status::damaged: return fmt_string("damaged compressed data (%s)", unpacked.damage);
    case unpack_status::cut_short: return "compressed data cut short";
    case unpack_status::too_large: return fmt_string("more than %u MiB unpacked", max_document_size / bytes_per_mib);
    }
    return {};
}

document_text read_document(const std::string& path) {
    const auto file = make<zq_file>(path, access_mode::read);
    if (file->get_error())
        return {};
    const auto fail = [&](const std::string& problem) {
        return document_text{.problem = fmt_string("cannot read info file '%s': %s", get_path_filename(path), problem)};
    };
    if (file->get_size() > max_document_size)
        return fail(fmt_string("larger than %u MiB", max_document_size / bytes_per_mib));
    byte_vector bytes = file->bytes_at(0, max_document_size);
    if (file->get_error())
        return {};
    if (!is_gzip(bytes))
        return {std::string(text_of(bytes))};
    unpacked_data unpacked = gunzip(bytes, max_document_size);
    if (unpacked.status != unpack_status::ok)
        return fail(unpack_problem(unpacked));
    return {std::move(unpacked.data)};
}

} // namespace

std::string find_info_file(std::string_view path) {
    for (const std::string_view manual_suffix : {"", ".info"}) {
        for (const std::string_view packed_suffix : {"", ".gz"}) {
            std::string candidate(path);
            candidate.append(manual_suffix).append(packed_suffix);
            if (is_regular_file(candidate))
                return candidate;
        }
    }
    return std::string(path);
}

info_lookup read_info_node(const std::string& path, std::string_view name) {
    const document_text document = read_document(path);
    if (!document.text)
        return {.problem = document.problem};
    if (auto node = find_info_node(*document.text, name))
        return {std::move(node)};

    std::vector<std::string> parts = find_info_parts(*document.text);
    parts.resize(std::min(parts.size(), max_parts));
    for (const std::string& part : parts) {
        const document_text text = read_document(find_info_file(join_path(get_path_dir(path), part)));
        if (!text.problem.empty())
            return {.problem = text.problem};
        if (auto node = text.text ? find_info_node(*text.text, name) : std::nullopt)
            return {std::move(node)};
    }
    return {};
}

} // namespace zq
