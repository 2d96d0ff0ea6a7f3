#pragma once
// The lines of a text, kept in blocks so that an edit costs the same anywhere in a text of any size.
//
// The first megabytes of a file and every edited block are held in memory. The other blocks stay in the file and are
// read when they are needed; should the file have changed by then, they are lost: their lines show as blanks, and the
// table is `damaged`.

#include "core/streams/streamfile.h"
#include "viewers/text/text_fragment.h"

namespace zq {

// The part at the start of a text that is held in memory.
constexpr file_offset resident_text_size = 0x1000000;

// What is known of a line without reading it.
struct zq_ltextfile_line {
    file_offset offset = 0;
    std::size_t length = 0;
    std::size_t lineend_length = 0;
};

class line_table {
public:
    // Scans `source`, which is borrowed from now on. There is always a line, and the last one has no line end.
    void load(zq_streamfile& source);
    // Goes on with a file that holds exactly the current text.
    void rebase_on(zq_streamfile& source);

    std::size_t line_count() const { return blocks_.back().first_line + blocks_.back().breaks.size(); }
    file_offset size() const { return blocks_.back().offset + blocks_.back().size(); }
    bool damaged() const;

    // Lines and columns must exist. The views are valid until the table is used again.
    zq_ltextfile_line record(std::size_t line) const;
    std::string_view text(std::size_t line) const;
    // Some of the bytes from `offset` on; empty only at the end of the text and where it is lost.
    std::string_view bytes_at(file_offset offset) const;
    // An offset beyond the end lies in the last line.
    std::size_t line_at(file_offset offset) const;

    // Puts `inserted` in the place of `range` and answers what stood there.
    text_fragment replace(text_range range, const text_fragment& inserted);

private:
    // Whole lines, at least one, each with its break. `bytes` is empty unless the block is in memory.
    struct block : text_fragment {
        std::size_t first_line = 0;
        file_offset offset = 0;
        bool in_memory = true;
        file_offset source_offset = 0;
        std::size_t fingerprint = 0;
        mutable bool lost = false;

        std::size_t size() const { return breaks.back().next; }
        std::size_t start_of(std::size_t line) const { return line == first_line ? 0 : break_of(line - 1).next; }
        const line_break& break_of(std::size_t line) const { return breaks[line - first_line]; }
        text_fragment replace(text_range range, const text_fragment& inserted);
    };

    std::size_t block_of_line(std::size_t line) const;
    const block& block_at(file_offset offset) const;
    std::string_view content_of(const block& lines) const;
    void join_in_memory(std::size_t first, std::size_t last);
    void split(std::size_t index);

    std::vector<block> blocks_;
    zq_streamfile* source_ = nullptr;

    mutable std::size_t recent_block_ = 0;
    mutable std::string fetched_;
    mutable std::optional<std::size_t> fetched_fingerprint_;
};

} // namespace zq
