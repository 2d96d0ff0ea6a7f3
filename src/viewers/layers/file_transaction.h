#pragma once
// Changes to a file, made in place, that can be taken back when one of them fails.

#include "core/streams/streamfile.h"
#include "sys/fatal_signal_hold.h"
#include "viewers/layers/changed_bytes.h"

#include <vector>

namespace zq {

// Operations answer 0 or an error number. Signals that would end the program wait until the transaction is over.
class file_transaction {
public:
    explicit file_transaction(zq_streamfile& file) : file_(file), old_size_(file.get_size()) {}

    // Does nothing to a file that is long enough.
    [[nodiscard]] int grow_to(file_offset size);

    // Writes those bytes of `edited` that are marked as changed. A file that has shrunk meanwhile grows to hold them.
    [[nodiscard]] int write_changes(file_offset offset, byte_span edited, const changed_bytes& changed);

    // Puts the old bytes and the old size back, as far as the file lets it.
    void roll_back();

private:
    struct overwritten {
        file_offset offset;
        byte_vector bytes;
    };

    fatal_signal_hold hold_;
    zq_streamfile& file_;
    file_offset old_size_;
    std::vector<overwritten> undo_log_;
};

} // namespace zq
