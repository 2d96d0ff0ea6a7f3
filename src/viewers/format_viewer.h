#pragma once
// The base of every view of a binary file: offsets, positions, selection, search, the names that expressions may use,
// and the switch between view mode and edit mode.

#include "core/qword.h"
#include "core/streams/streamfile.h"
#include "eval/context.h"
#include "ui/scrollbar.h"
#include "viewers/search/search_request.h"
#include "viewers/search/search_result.h"
#include "viewers/selection.h"
#include "viewers/viewer.h"

#include <vector>

namespace zq {

class zq_format_group;

// A range of the file that a format covers.
struct zq_format_loc {
    std::string_view name;
    file_offset start = 0;
    file_offset length = 0;
};

// Whether a jump leaves the place it came from in the window's back history.
enum class save_vstate : bool { no, yes };

// The first datum of msg_file_size_changed.
enum class resized_by { this_window, others };

// A viewer that overrides nothing has no offsets, positions or selection. As an `eval_context` it supplies the
// functions and symbols of the expressions typed into it.
class zq_format_viewer : public zq_viewer, public eval_context {
public:
    void init(const bounds& area, std::string_view description, viewer_capability capabilities, zq_streamfile& file,
              zq_format_group* group);
    void handle_msg(view_msg& msg) override;

    [[nodiscard]] zq_streamfile& get_file() const { return *file_; }
    [[nodiscard]] zq_format_group* get_group() const { return group_; }

    // Edit mode is the file being open for writing, so all views of a window share it.
    [[nodiscard]] bool in_edit_mode() const { return has(file_->get_access_mode(), access_mode::write); }
    // Asks the window for edit mode; false when the user has been told why not.
    [[nodiscard]] bool request_edit_mode();
    [[nodiscard]] bool has_pending_edits();
    // Writes the pending edits back; false when the user has declined or been told why not.
    bool save_modifications();
    // Broadcasts to every view of the window, e.g. msg_file_size_changed.
    void announce(msg_id news);
    // Truncating the file into one of these is asked about first.
    [[nodiscard]] virtual std::vector<zq_format_loc> format_locations() { return {}; }

    // What the window's frame shows
    [[nodiscard]] virtual std::string position_indicator() { return {}; }
    [[nodiscard]] virtual std::optional<scroll_thumb> hscroll_info() { return std::nullopt; }
    [[nodiscard]] virtual std::optional<scroll_thumb> vscroll_info() { return std::nullopt; }

    // The back history
    [[nodiscard]] virtual owned<Object> create_vstate() { return nullptr; }
    virtual void restore_vstate(const Object&) {}
    bool push_vstate();

    // The cursor
    [[nodiscard]] virtual std::optional<file_offset> current_offset() { return std::nullopt; }
    // The same in the file on disk, for a viewer whose file is a rearranged image of that.
    [[nodiscard]] virtual std::optional<file_offset> current_file_offset() { return current_offset(); }
    [[nodiscard]] virtual std::optional<viewer_pos> current_pos() { return std::nullopt; }
    virtual bool goto_offset(file_offset, save_vstate) { return false; }
    virtual bool goto_pos(const viewer_pos&, save_vstate) { return false; }

    // Conversions. Those from a number may throw eval_error to say why it is no place; those from a text never throw.
    [[nodiscard]] virtual std::optional<file_offset> pos_to_offset(const viewer_pos&) { return std::nullopt; }
    [[nodiscard]] virtual std::optional<viewer_pos> offset_to_pos(file_offset) { return std::nullopt; }
    [[nodiscard]] virtual std::optional<file_offset> number_to_offset(qword) { return std::nullopt; }
    [[nodiscard]] virtual std::optional<viewer_pos> number_to_pos(qword) { return std::nullopt; }
    [[nodiscard]] std::optional<file_offset> text_to_offset(std::string_view expression);
    [[nodiscard]] std::optional<viewer_pos> text_to_pos(std::string_view expression);

    // These answer the bytes moved. A write sends the viewer msg_content_changed.
    std::size_t read_at_offset(file_offset offset, mutable_byte_span buffer) { return file_->read_at(offset, buffer); }
    std::size_t write_at_offset(file_offset offset, byte_span data);
    std::size_t read_at_pos(const viewer_pos& pos, mutable_byte_span buffer);
    std::size_t write_at_pos(const viewer_pos& pos, byte_span data);

    [[nodiscard]] virtual selection_range get_selection() const { return {}; }
    virtual void set_selection(selection_range) {}
    // For a cursor that went from one offset to the other.
    void extend_selection(file_offset from, file_offset to) { set_selection(get_selection().extended(from, to)); }

    // Both remember the request for `continue_search`. They answer null without a match and may throw zq_exception.
    [[nodiscard]] owned<zq_search_result> search_physical(const zq_search_request& request, file_offset start,
                                                          file_offset end);
    [[nodiscard]] owned<zq_search_result> search_visual(const zq_search_request& request, const viewer_pos& start);
    virtual bool show_search_result(const zq_search_result& result);
    // The one stretch of the window's own file that `find_physical` searches for bytes, when it does no more than that.
    // A Replace All may then search and replace in it a block at a time by itself.
    [[nodiscard]] virtual std::optional<searched_stretch> plainly_searched_stretch() { return std::nullopt; }
    [[nodiscard]] bool has_searched() const { return last_request_ != nullptr; }
    // Shows the next match behind the cursor, if there is one. Errors are shown too.
    bool continue_search();

protected:
    void set_file(zq_streamfile& file) { file_ = &file; }
    // Tells the views when another window or program has changed the file's size.
    void follow_outside_resize();

    [[nodiscard]] virtual owned<zq_search_result> find_physical(const zq_search_request&, file_offset /*start*/,
                                                                file_offset /*end*/) {
        return nullptr;
    }
    [[nodiscard]] virtual owned<zq_search_result> find_visual(const zq_search_request&, const viewer_pos& /*start*/) {
        return nullptr;
    }
    [[nodiscard]] virtual std::optional<viewer_pos> next_search_pos(const viewer_pos&) { return std::nullopt; }

private:
    // A format may show its pages a rearranged image of the file. Edits and sizes are those of the window's own.
    [[nodiscard]] zq_format_viewer& outermost();
    [[nodiscard]] zq_streamfile& window_file() { return outermost().get_file(); }

    [[nodiscard]] owned<zq_search_result> find_next_match();
    void switch_to_edit_mode();
    void switch_to_view_mode();
    [[nodiscard]] bool allows_truncation(file_offset size);

    zq_streamfile* file_ = nullptr;
    zq_format_group* group_ = nullptr;
    file_offset announced_size_ = 0;
    owned<zq_search_request> last_request_;
    file_offset search_end_ = 0;
};

} // namespace zq
