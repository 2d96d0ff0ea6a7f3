#pragma once
// Lines that are made when they are asked for, so that a table costs nothing however long a header says it is.

#include "viewers/lines/indexed_sub.h"

#include <functional>

namespace zq {

class zq_computed_sub : public zq_indexed_sub {
public:
    using line_maker = std::function<tagged_line(std::uint64_t index)>;

    void init(zq_streamfile& file, std::uint64_t uid, std::uint64_t count, line_maker make_line) {
        zq_indexed_sub::init(file, uid);
        count_ = count;
        make_line_ = std::move(make_line);
    }

protected:
    std::uint64_t line_count() const override { return count_; }
    tagged_line line_at(std::uint64_t index) const override { return make_line_(index); }

private:
    std::uint64_t count_ = 0;
    line_maker make_line_;
};

} // namespace zq
