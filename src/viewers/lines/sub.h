#pragma once
// Line producers: what a tagged-line viewer shows is the lines of its producers, one after another.

#include "core/object.h"
#include "core/streams/streamfile.h"
#include "viewers/lines/tagged_line.h"
#include "viewers/search/search_result.h"

#include <optional>

namespace zq {

class zq_search_request;
struct view_msg;

// A producer that may stand in a `zq_group_sub` answers nothing, false or 0 for a locator that is not its own.
class zq_sub : public Object {
public:
    void init(zq_streamfile& file) { file_ = &file; }

    // A producer without lines answers these too, with a locator that `get_line` refuses.
    [[nodiscard]] virtual line_locator first_line() = 0;
    [[nodiscard]] virtual line_locator last_line() = 0;
    [[nodiscard]] virtual std::optional<tagged_line> get_line(line_locator line) = 0;
    [[nodiscard]] virtual bool has_lines() { return get_line(first_line()).has_value(); }

    // Both stop at the producer's end and answer the lines moved, 0 to `count`.
    virtual int next_line(line_locator& line, int count) = 0;
    virtual int prev_line(line_locator& line, int count) = 0;

    // A line at or near one that may have ceased to exist.
    [[nodiscard]] virtual line_locator closest_line(line_locator) { return first_line(); }

    [[nodiscard]] virtual std::optional<line_locator> offset_to_line(file_offset) { return std::nullopt; }
    [[nodiscard]] virtual std::optional<file_offset> line_to_offset(line_locator) { return std::nullopt; }

    // Whether the producer acted on a link to `target`.
    virtual bool follow_link(line_locator /*target*/) { return false; }
    virtual void handle_msg(view_msg&) {}

    // The first match in the part of [start, end) that the producer shows, or null.
    [[nodiscard]] virtual owned<zq_search_result> search(const zq_search_request& request, file_offset start,
                                                         file_offset end);
    // Where `search` looks for bytes in `file`, when it searches that one stretch of it and does nothing more.
    [[nodiscard]] virtual std::optional<searched_stretch> plainly_searched_stretch(const zq_streamfile&) const {
        return std::nullopt;
    }

protected:
    [[nodiscard]] zq_streamfile& file() const { return *file_; }

private:
    zq_streamfile* file_ = nullptr;
};

} // namespace zq
