#pragma once
// A relocation layer whose relocations put simulated targets in place of the file's bytes. The raw bytes cannot be
// worked out from those, so an edit must take care not to store them.

#include "core/byte_order.h"
#include "viewers/layers/reloc_file.h"

namespace zq {

// Writes the low `size` bytes of the value at the start of the window, little-endian.
inline void put_in_window(reloc_window& window, std::size_t size, std::uint32_t value) {
    write_int_in_order(std::span(window).first(size), value, byte_order::little_endian);
}

// An offset of `offset_size` bytes, and a segment or selector behind it.
inline void put_far_pointer(reloc_window& window, std::size_t offset_size, std::uint32_t offset,
                            std::uint16_t segment) {
    put_in_window(window, offset_size, offset);
    write_int_in_order(std::span(window).subspan(offset_size, word_field), segment, byte_order::little_endian);
}

template <class Reloc> class zq_fixup_file : public zq_reloc_file<Reloc> {
public:
    // A fixup can take two bytes of a file and takes some eighty of memory, so a format adds no more once this holds.
    bool is_full() const { return this->reloc_count() >= max_fixups; }

    // In edit mode a byte that was typed over reads as typed: its second digit must find the first.
    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override {
        const std::size_t count = zq_reloc_file<Reloc>::read_at(offset, buffer);
        if (typed_.empty() || !has(this->get_access_mode(), access_mode::write))
            return count;
        for (auto next = typed_.lower_bound(offset); next != typed_.end() && next->first < offset + count; ++next) {
            const auto [place, byte] = *next;
            if (this->wrapped().byte_at(place) == byte) // else the edit was taken back
                buffer[place - offset] = byte;
        }
        return count;
    }

    // A byte that is written as it reads keeps its raw value.
    std::size_t write_at(file_offset offset, byte_span data) override {
        const byte_vector shown = this->bytes_at(offset, data.size());
        byte_vector raw = this->wrapped().bytes_at(offset, shown.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (data[i] == shown[i])
                continue;
            if (this->has_reloc_over(offset + i))
                typed_[offset + i] = data[i];
            raw[i] = data[i];
        }
        return this->wrapped().write_at(offset, raw);
    }

private:
    static constexpr std::size_t max_fixups = 0x100000;

    std::map<file_offset, std::uint8_t> typed_; // over relocations
};

} // namespace zq
