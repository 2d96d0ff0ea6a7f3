#pragma once
// The file layer that holds a binary window's edits in memory until they are written back or discarded.

#include "core/bulk_memory.h"
#include "core/streams/streamfile.h"
#include "viewers/layers/changed_bytes.h"

#include <map>
#include <memory_resource>
#include <optional>

namespace zq {

class file_transaction;

inline constexpr std::size_t default_mod_page_size = 0x2000;

// Active while the file below is open for writing; otherwise everything passes through. A write never makes the file
// longer: that takes `extend`.
//
// Writing back touches only the bytes that were edited, and the size only if that was changed, so it keeps what others
// have saved to the file meanwhile. If it fails, the file is put back as it was and the edits stay pending.
class zq_streamfile_modifier : public zq_layer_streamfile {
public:
    // The page size is a power of two.
    void init(maybe_owned<zq_streamfile> file, std::size_t page_size = default_mod_page_size);

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    std::size_t write_at(file_offset offset, byte_span data) override;
    file_offset get_size() const override { return active_ ? size_ : wrapped().get_size(); }
    int extend(file_offset size) override { return resize(size); }
    int truncate(file_offset size) override { return resize(size); }
    bool set_access_mode(access_mode mode) override;
    int control_args(file_request& request) override;
    // The new file is taken to hold this layer's content, as after "Save As": nothing is pending afterwards.
    void set_layered(maybe_owned<zq_streamfile>&& file) override;

private:
    // A page is held once, for a file may be edited all through: what a byte was before is read from the file below
    // again where it is needed.
    struct zq_mod_page {
        unfilled_bytes bytes;
        changed_bytes changed;  // since the page was read
        std::uint64_t original; // the fingerprint of the bytes as read then
        file_offset end;        // before the end of the page if the file below has shrunk into it
    };

    [[nodiscard]] file_offset page_start(file_offset offset) const { return offset & ~file_offset{page_size_ - 1}; }
    // Whether a byte of a page differs from the file below, as far as that can be read.
    [[nodiscard]] bool differs(file_offset offset, const zq_mod_page& page, unsigned mask);
    [[nodiscard]] zq_mod_page* find_page(file_offset offset);
    [[nodiscard]] zq_mod_page* create_page(file_offset offset);
    std::size_t read_unedited(file_offset offset, mutable_byte_span buffer);
    int resize(file_offset size);
    void follow_access_mode();
    void discard();
    [[nodiscard]] bool is_modified(const file_request& range);
    using page_map = std::map<file_offset, zq_mod_page>;
    // The pages from `first` on that follow each other without a gap, up to a run's length in bytes: the end of them.
    [[nodiscard]] page_map::const_iterator end_of_run(page_map::const_iterator first) const;
    [[nodiscard]] std::size_t run_length(page_map::const_iterator first, page_map::const_iterator end) const;
    // Whether the bytes of the file from the first page on are still those that the pages of the run began from.
    [[nodiscard]] bool is_as_read(page_map::const_iterator first, page_map::const_iterator end, byte_span run) const;
    [[nodiscard]] bool is_outdated() const;
    // What a save keeps of the file as it was, below its old size, for putting back.
    [[nodiscard]] std::size_t old_bytes_below(file_offset old_size) const;
    // The two ways to write a run: its pages as they are, or only their changed bytes over `old`, what the file holds.
    [[nodiscard]] int write_as_they_are(file_transaction& transaction, page_map::const_iterator first,
                                        page_map::const_iterator end) const;
    [[nodiscard]] int write_merged(file_transaction& transaction, page_map::const_iterator first,
                                   page_map::const_iterator end, byte_span old) const;
    void restore(file_offset offset, file_offset length);
    [[nodiscard]] int write_back(bool unless_outdated, bool& outdated);

    // The pages' bytes are cut from bulk memory, which goes back to the host whenever there are no pages.
    std::optional<std::pmr::unsynchronized_pool_resource> page_memory_;
    page_map pages_;
    std::size_t page_size_ = default_mod_page_size;
    file_offset size_ = 0;
    file_offset saved_size_ = 0; // of the file below when the editing began
    bool active_ = false;
    bool modified_ = false;

    // The last answer of `find_page`. Bytes are mostly read and written in sequence.
    struct page_lookup {
        file_offset start;
        zq_mod_page* page;
    };
    std::optional<page_lookup> last_lookup_;
};

} // namespace zq
