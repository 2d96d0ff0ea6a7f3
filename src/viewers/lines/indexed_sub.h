#pragma once
// The base of the producers whose lines are simply numbered from 0.

#include "viewers/lines/sub.h"

namespace zq {

class zq_indexed_sub : public zq_sub {
public:
    // Producers that share a `zq_group_sub`, however deep inside it, need different uids.
    void init(zq_streamfile& file, std::uint64_t uid);

    line_locator first_line() override { return {0, uid_}; }
    line_locator last_line() override { return {line_count() == 0 ? 0 : line_count() - 1, uid_}; }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;

protected:
    [[nodiscard]] virtual std::uint64_t line_count() const = 0;
    [[nodiscard]] virtual tagged_line line_at(std::uint64_t index) const = 0;

private:
    [[nodiscard]] bool owns(line_locator line) const { return line.uid == uid_ && line.position < line_count(); }

    std::uint64_t uid_ = 0;
};

} // namespace zq
