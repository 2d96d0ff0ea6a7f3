#pragma once
// The tables and names of an honest file take room in it. Those of a hostile one may all be the same bytes, so a reader
// that follows pointers counts what it has read against the file's size.

#include "core/streams/streamfile.h"

namespace zq {

class work_allowance {
public:
    explicit work_allowance(const zq_streamfile& file, std::uint64_t per_file_byte = 1, std::uint64_t extra = 0)
        : left_(per_file_byte * file.get_size() + extra) {}

    // False, and nothing is spent, when less is left.
    [[nodiscard]] bool spend(std::uint64_t amount) {
        if (amount > left_)
            return false;
        left_ -= amount;
        return true;
    }

private:
    std::uint64_t left_;
};

} // namespace zq
