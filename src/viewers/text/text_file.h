#pragma once
// A file seen as lines that can be edited. As a stream it is the text of every line followed by that line's own end.

#include "sys/descriptor.h"
#include "sys/file_status.h"
#include "viewers/text/line_table.h"
#include "viewers/text/token_reader.h"

namespace zq {

class zq_ltextfile : public zq_layer_streamfile {
public:
    void init(maybe_owned<zq_streamfile> file);

    // Never 0: an empty file has one empty line, and so has the end of a file that ends in a line end.
    std::size_t line_count() const { return lines_.line_count(); }
    bool has_line(std::size_t line) const { return line < line_count(); }
    // Without the line end; empty for a line that isn't there.
    std::string get_line(std::size_t line) const;
    std::size_t line_length(std::size_t line) const;

    // The nearest position that lies in the text.
    text_pos clamp(text_pos pos) const;
    file_offset line_to_offset(text_pos pos) const;
    // An offset inside a line end gives a column beyond the line's text.
    text_pos offset_to_line(file_offset offset) const;

    // Puts `inserted` in the place of the range, which is clamped, and answers what stood there.
    text_fragment replace(text_range range, const text_fragment& inserted);

    bool is_modified() const { return dirty_; }
    // For a caller who knows that the text equals the file again.
    void clear_modified() { dirty_ = false; }
    // Writes the text over the file on disk that it came from, whatever has become of its name. A failure leaves both
    // as they were, and throws zq_msg_exception with the reason.
    void save();

    // The lexer is borrowed and may be null; tokens_of() needs one.
    void set_lexer(const zq_syntax_lexer* lexer) { tokens_.set_lexer(lexer); }
    std::vector<lexer_token> tokens_of(std::size_t line) { return tokens_.tokens_of(line); }

    // Stops with ESTALE at a part of the text that was left on disk and has been changed there.
    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    // Inserts.
    std::size_t write_at(file_offset offset, byte_span data) override;
    file_offset get_size() const override { return lines_.size(); }
    int extend(file_offset size) override;
    int truncate(file_offset size) override;
    int file_status(zq::file_status& status) const override;
    int control_args(file_request& request) override;
    // The new file must hold exactly the current text, which counts as saved from now on.
    void set_layered(maybe_owned<zq_streamfile>&& file) override;

private:
    void load();
    [[nodiscard]] int read_from_copy(const descriptor& copy);
    void move_to_temporary_copy();
    int copy_whole_to(zq_stream& destination);
    void rebase_on_file();
    void note_stamp();
    std::optional<file_stamp> disk_stamp() const;
    bool is_outdated() const;

    line_table lines_;
    token_reader tokens_{lines_};
    owned<zq_streamfile> temporary_copy_; // what `lines_` reads from during a save, and after one that failed
    std::optional<file_stamp> stamp_;     // of the file when it was last read or written from here
    bool dirty_ = false;
};

// A text without a name.
owned<zq_ltextfile> make_memory_text(std::string_view content = {});

} // namespace zq
