#include "viewers/help/info_file.h"

#include "core/format.h"
#include "core/streams/stream.h"
#include "sys/descriptor.h"
#include "sys/file_status.h"
#include "sys/path.h"
#include "viewers/help/gunzip.h"

#include <set>

namespace zq {
namespace {

// Far beyond any real manual, and small enough that a hostile file that packs into a few kilobytes can't take the
// memory.
constexpr std::size_t max_document_size = 0x1000000;
// Of what one lookup reads from disk and unpacks, so that a manual naming many large parts still answers at once.
constexpr std::size_t max_lookup_size = 0x4000000;

// A manual is split into parts of about 300 kB; the largest have a few dozen.
constexpr std::size_t max_parts = 256;

// The names that a reference to a manual may mean, in the order they are tried.
std::vector<std::string> info_file_names(std::string_view name) {
    std::vector<std::string> names;
    for (const std::string_view manual_suffix : {"", ".info"}) {
        for (const std::string_view packed_suffix : {"", ".gz"})
            names.push_back(std::string(name).append(manual_suffix).append(packed_suffix));
    }
    return names;
}

bool is_regular_file(const std::string& path) {
    file_status status;
    return sys_stat_path(status, path) == 0 && status.type == file_type::regular;
}

struct document_text {
    std::optional<std::string> text; // none when the file can't be opened or read
    std::string problem;
};

document_text refused(std::string_view name, std::string_view reason) {
    return {.problem = fmt_string("cannot read info file '%s': %s", name, reason)};
}

// What one lookup may still read and unpack.
class read_budget {
public:
    std::size_t left() const { return left_; }
    void spend(std::size_t size) { left_ -= std::min(size, left_); }

private:
    std::size_t left_ = max_lookup_size;
};

std::string spent_problem() {
    return fmt_string("the manual's files come to more than %u MiB", max_lookup_size / bytes_per_mib);
}

std::string unpack_problem(const unpacked_data& unpacked) {
    switch (unpacked.status) {
    case unpack_status::ok: break;
    case unpack_status::damaged: return fmt_string("damaged compressed data (%s)", unpacked.damage);
    case unpack_status::cut_short: return "compressed data cut short";
    case unpack_status::too_large: return fmt_string("more than %u MiB unpacked", max_document_size / bytes_per_mib);
    case unpack_status::too_much_work: return spent_problem();
    }
    return {};
}

// Opening a device or a FIFO can have effects, so the kind is looked at before, and again through the descriptor in
// case the name was given to another file in between.
document_text read_document(const descriptor& folder, const std::string& name, bool follow_links, read_budget& budget) {
    file_status status;
    if (sys_stat_in_folder(status, folder.number(), name.c_str(), follow_links) != 0)
        return {};
    if (status.type == file_type::link)
        return refused(name, "a part must not be a symbolic link");
    descriptor file;
    if (status.type != file_type::regular ||
        file.open(folder, name, follow_links ? open_for::reading : open_for::reading_no_link) != 0 ||
        sys_stat_open_file(status, file.number()) != 0 || status.type != file_type::regular)
        return refused(name, "not a regular file");

    const std::uint64_t size = file.size();
    if (size > max_document_size)
        return refused(name, fmt_string("larger than %u MiB", max_document_size / bytes_per_mib));
    if (size > budget.left())
        return refused(name, spent_problem());
    byte_vector bytes(size);
    const transfer read = file.read_at(0, bytes);
    if (read.error)
        return refused(name, error_text(system_error(read.error)));
    bytes.resize(read.count);
    budget.spend(bytes.size());
    if (!is_gzip(bytes))
        return {std::string(text_of(bytes))};
    unpacked_data unpacked = gunzip(bytes, {.max_size = max_document_size, .max_work = budget.left()});
    if (unpacked.status != unpack_status::ok)
        return refused(name, unpack_problem(unpacked));
    budget.spend(unpacked.work);
    return {std::move(unpacked.data)};
}

// Only the names of files in the manual's own folder, and only regular files: a manual that someone else wrote must
// not make the reader open another file of the user's, or a device, a FIFO or a socket.
// A file that was read already has nothing new, however many times the table names it.
document_text read_part(const descriptor& folder, const std::string& part, std::set<std::string>& read,
                        read_budget& budget) {
    if (part.find(path_separator) != std::string::npos)
        return refused(part, "a part must be in the manual's own folder");
    if (part.find('\0') != std::string::npos)
        return {}; // no file has that name
    for (const std::string& candidate : info_file_names(part)) {
        file_status status;
        if (sys_stat_in_folder(status, folder.number(), candidate.c_str(), false) != 0)
            continue;
        if (!read.insert(candidate).second)
            return {};
        return read_document(folder, candidate, false, budget);
    }
    return {};
}

} // namespace

std::string find_info_file(std::string_view path) {
    for (const std::string& candidate : info_file_names(path)) {
        if (is_regular_file(candidate))
            return candidate;
    }
    return std::string(path);
}

info_lookup read_info_node(const std::string& path, std::string_view name) {
    descriptor folder;
    if (folder.open(std::string(get_path_dir(path)), open_for::naming_folder) != 0)
        return {};
    read_budget budget;
    const document_text document = read_document(folder, std::string(get_path_filename(path)), true, budget);
    if (!document.text)
        return {.problem = document.problem};
    // Only the first file says how the manual is written.
    const info_encoding encoding = find_info_encoding(*document.text);
    if (auto node = find_info_node(*document.text, name, encoding))
        return {std::move(node)};

    std::set<std::string> parts_read;
    for (const std::string& part : find_info_parts(*document.text, max_parts)) {
        const document_text text = read_part(folder, part, parts_read, budget);
        if (!text.problem.empty())
            return {.problem = text.problem};
        if (auto node = text.text ? find_info_node(*text.text, name, encoding) : std::nullopt)
            return {std::move(node)};
    }
    return {};
}

} // namespace zq
