#pragma once
// A file layer that shows an executable as its loader would leave it: reads come back with the relocations applied,
// while the file below keeps its raw bytes.

#include "core/streams/streamfile.h"

#include <algorithm>
#include <array>
#include <map>

namespace zq {

// The bytes from a relocation's offset on. Those that lie outside the data being read or written are 0.
inline constexpr std::size_t reloc_window_size = 8;
using reloc_window = std::array<std::uint8_t, reloc_window_size>;

// `Reloc` is the format's record of one relocation.
template <class Reloc> class zq_reloc_file : public zq_layer_streamfile {
public:
    // False when the offset has a relocation already.
    bool add_reloc(file_offset offset, Reloc reloc) { return relocs_.try_emplace(offset, std::move(reloc)).second; }

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override {
        const std::size_t count = wrapped().read_at(offset, buffer);
        for_each_window(offset, buffer.first(count), &zq_reloc_file::patch_window);
        return count;
    }

    std::size_t write_at(file_offset offset, byte_span data) override {
        byte_vector raw(data.begin(), data.end());
        for_each_window(offset, raw, &zq_reloc_file::unpatch_window);
        return wrapped().write_at(offset, raw);
    }

    int control_args(file_request& request) override {
        switch (request.command) {
        case file_command::get_relocation: request.flag = enabled_; return 0;
        case file_command::set_relocation: enabled_ = request.flag; return 0;
        case file_command::is_relocation_data:
            request.flag = keeps_data_at_sites() && fills_in_any(request.offset, request.length);
            return 0;
        default: return wrapped().control_args(request);
        }
    }

protected:
    virtual void patch_window(const Reloc& reloc, reloc_window& window) = 0;
    // Turns patched bytes that are about to be written back into raw ones, where the format can.
    virtual void unpatch_window(const Reloc&, reloc_window&) {}
    // Whether the file keeps data of the relocations themselves in the bytes that they fill in, such as the link to
    // the next site of a chain.
    virtual bool keeps_data_at_sites() const { return false; }

    std::size_t reloc_count() const { return relocs_.size(); }
    // Whether the byte lies in the window of a relocation.
    bool has_reloc_over(file_offset offset) const {
        const auto behind = relocs_.upper_bound(offset);
        return behind != relocs_.begin() && offset - std::prev(behind)->first < reloc_window_size;
    }

private:
    using window_operation = void (zq_reloc_file::*)(const Reloc&, reloc_window&);

    // A byte that a relocation fills in comes out of the patch the same whatever it was before.
    bool fills_in(file_offset offset) {
        constexpr std::uint8_t all_bits = 0xff;
        const auto first = relocs_.lower_bound(offset - std::min<file_offset>(offset, reloc_window_size - 1));
        for (auto next = first; next != relocs_.end() && next->first <= offset; ++next) {
            reloc_window clear{};
            reloc_window set;
            set.fill(all_bits);
            patch_window(next->second, clear);
            patch_window(next->second, set);
            if (clear[offset - next->first] == set[offset - next->first])
                return true;
        }
        return false;
    }

    bool fills_in_any(file_offset start, file_offset length) {
        for (file_offset offset = start; enabled_ && offset - start < length; ++offset) {
            if (fills_in(offset))
                return true;
        }
        return false;
    }

    void for_each_window(file_offset start, mutable_byte_span data, window_operation operation) {
        if (!enabled_)
            return;
        const file_offset end = start + data.size();
        auto next = relocs_.lower_bound(start - std::min<file_offset>(start, reloc_window_size - 1));
        for (; next != relocs_.end() && next->first < end; ++next) {
            const auto& [site, reloc] = *next;
            const file_offset first = std::max(site, start);
            const mutable_byte_span part = data.subspan(first - start, std::min(site + reloc_window_size, end) - first);
            reloc_window window{};
            std::ranges::copy(part, window.begin() + (first - site));
            (this->*operation)(reloc, window);
            std::copy_n(window.begin() + (first - site), part.size(), part.begin());
        }
    }

    std::map<file_offset, Reloc> relocs_;
    bool enabled_ = true;
};

} // namespace zq
