#pragma once
// Where a search found its match.

#include "core/bytes.h"
#include "core/object.h"
#include "viewers/lines/viewer_pos.h"

namespace zq {

class zq_search_result : public Object {};

// Where a physical search finds every match of a byte pattern that begins in [start, end) and lies in the file.
struct searched_stretch {
    file_offset start = 0;
    file_offset end = 0;
};

class zq_physical_search_result : public zq_search_result {
public:
    void init(file_offset match_offset, file_offset match_size) {
        offset = match_offset;
        size = match_size;
    }

    file_offset offset = 0;
    file_offset size = 0;
};

class zq_visual_search_result : public zq_search_result {
public:
    void init(const viewer_pos& line, int match_column, int match_length) {
        pos = line;
        column = match_column;
        length = match_length;
    }

    viewer_pos pos;
    int column = 0; // in the displayed line
    int length = 0;
};

} // namespace zq
