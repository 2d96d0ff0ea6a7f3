#include "viewers/layers/modifier.h"

#include "core/bulk_memory.h"
#include "core/out_of_memory.h"
#include "sys/memory.h"
#include "viewers/layers/file_transaction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace zq {
namespace {

// Pages next to each other are read and written together, up to this many bytes: few system calls, and little
// memory beside the pages.
constexpr std::size_t bytes_written_together = 0x100000;

// Tells apart, as good as certainly, two contents that a page may have had. Four words are taken at a time, each
// into a hash of its own, so that the multiplications needn't wait for each other.
std::uint64_t fingerprint(byte_span bytes) {
    constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15; // 2^64 divided by the golden ratio, which is odd
    constexpr int rotation = 31;
    constexpr std::size_t lanes = 4;
    constexpr std::size_t word = sizeof(std::uint64_t);
    const auto mix = [](std::uint64_t hash, std::uint64_t value) {
        return std::rotl((hash ^ value) * multiplier, rotation);
    };
    const auto word_at = [&](std::size_t index) {
        std::uint64_t value = 0;
        std::memcpy(&value, &bytes[index], word);
        return value;
    };
    std::array<std::uint64_t, lanes> hashes{};
    for (std::size_t lane = 0; lane != lanes; ++lane)
        hashes[lane] = mix(bytes.size(), lane);
    std::size_t index = 0;
    for (; index + lanes * word <= bytes.size(); index += lanes * word) {
        for (std::size_t lane = 0; lane != lanes; ++lane)
            hashes[lane] = mix(hashes[lane], word_at(index + lane * word));
    }
    std::uint64_t hash = hashes[0];
    for (std::size_t lane = 1; lane != lanes; ++lane)
        hash = mix(hash, hashes[lane]);
    for (; index + word <= bytes.size(); index += word)
        hash = mix(hash, word_at(index));
    for (; index < bytes.size(); ++index)
        hash = mix(hash, bytes[index]);
    return hash;
}

} // namespace

void zq_streamfile_modifier::init(maybe_owned<zq_streamfile> file, std::size_t page_size) {
    zq_layer_streamfile::init(std::move(file));
    page_size_ = page_size;
    pages_.clear();
    // Chunks of a large page or so each: the memory that a pool holds beyond its pages stays small.
    page_memory_.emplace(
        std::pmr::pool_options{.max_blocks_per_chunk = std::max<std::size_t>(sys_large_page_size / page_size, 1),
                               .largest_required_pool_block = page_size},
        bulk_memory());
    follow_access_mode();
}

bool zq_streamfile_modifier::set_access_mode(access_mode mode) {
    const bool changed = wrapped().set_access_mode(mode);
    follow_access_mode();
    return changed;
}

void zq_streamfile_modifier::set_layered(maybe_owned<zq_streamfile>&& file) {
    zq_layer_streamfile::set_layered(std::move(file));
    discard();
    follow_access_mode();
}

void zq_streamfile_modifier::follow_access_mode() {
    const bool writable = has(get_access_mode(), access_mode::write);
    if (writable != active_)
        discard();
    active_ = writable;
}

void zq_streamfile_modifier::discard() {
    pages_.clear();
    if (page_memory_)
        page_memory_->release();
    last_lookup_.reset();
    size_ = saved_size_ = wrapped().get_size();
    modified_ = false;
}

zq_streamfile_modifier::zq_mod_page* zq_streamfile_modifier::find_page(file_offset offset) {
    const file_offset start = page_start(offset);
    if (!last_lookup_ || last_lookup_->start != start) {
        const auto found = pages_.find(start);
        last_lookup_ = {start, found == pages_.end() ? nullptr : &found->second};
    }
    return last_lookup_->page;
}

// Null when the file below cannot be read there.
zq_streamfile_modifier::zq_mod_page* zq_streamfile_modifier::create_page(file_offset offset) {
    const file_offset start = page_start(offset);
    unfilled_bytes bytes(page_size_, &*page_memory_);
    const std::size_t count = read_unedited(start, mutable_byte_span(bytes));
    const file_offset end = start + count;
    if (end <= offset)
        return nullptr;
    std::fill(bytes.begin() + count, bytes.end(), 0); // what couldn't be read is nothing the page shows
    last_lookup_.reset();
    const std::uint64_t original = fingerprint(byte_span(bytes).first(part_below(saved_size_, start, page_size_)));
    return &pages_
                .try_emplace(start,
                             zq_mod_page{std::move(bytes), changed_bytes(page_size_, &*page_memory_), original, end})
                .first->second;
}

// What the file was extended by takes no pages until it is written to; it reads as zeros.
std::size_t zq_streamfile_modifier::read_unedited(file_offset offset, mutable_byte_span buffer) {
    const std::size_t stored = part_below(saved_size_, offset, buffer.size());
    if (const std::size_t count = wrapped().read_at(offset, buffer.first(stored)); count < stored)
        return count;
    std::ranges::fill(buffer.subspan(stored), 0);
    return buffer.size();
}

std::size_t zq_streamfile_modifier::read_at(file_offset offset, mutable_byte_span buffer) {
    if (!active_)
        return wrapped().read_at(offset, buffer);
    const file_offset end = offset + part_below(size_, offset, buffer.size());
    file_offset position = offset;
    while (position < end) {
        const file_offset start = page_start(position);
        file_offset piece_end = std::min(end, start + page_size_);
        if (const zq_mod_page* page = find_page(position)) {
            const std::size_t count = part_below(page->end, position, piece_end - position);
            std::copy_n(&page->bytes[position - start], count, &buffer[position - offset]);
            if (position + count < piece_end)
                return position - offset + count;
        } else {
            if (piece_end < end) { // everything up to the next edit is read at once
                const auto next = pages_.upper_bound(position);
                piece_end = next == pages_.end() ? end : std::min(end, next->first);
            }
            const mutable_byte_span piece = buffer.subspan(position - offset, piece_end - position);
            if (const std::size_t count = read_unedited(position, piece); count < piece.size())
                return position - offset + count;
        }
        position = piece_end;
    }
    return end - offset;
}

std::size_t zq_streamfile_modifier::write_at(file_offset offset, byte_span data) {
    if (!active_)
        return wrapped().write_at(offset, data);
    const file_offset end = offset + part_below(size_, offset, data.size());
    file_offset position = offset;
    while (position < end) {
        zq_mod_page* page = find_page(position);
        const bool created = page == nullptr;
        if (created)
            page = create_page(position);
        if (!page || position >= page->end) {
            set_error(failure());
            break;
        }
        const file_offset start = page_start(position);
        const byte_span piece = data.subspan(position - offset, std::min(end, page->end) - position);
        const bool changed = page->changed.copy(piece, &page->bytes[position - start], position - start);
        modified_ = modified_ || changed;
        // A page that is still as it was read would only take memory, as when a file of zeros moves.
        if (created && !changed) {
            pages_.erase(start);
            last_lookup_.reset();
        }
        position += piece.size();
    }
    return position - offset;
}

// The bytes behind a new end come back if the file is extended again, but only the last page keeps its edits.
int zq_streamfile_modifier::resize(file_offset size) {
    if (!active_)
        return EIO;
    if (size > max_file_size)
        return EFBIG;
    modified_ = modified_ || size != size_;
    size_ = size;
    pages_.erase(pages_.lower_bound(size), pages_.end());
    last_lookup_.reset();
    return 0;
}

int zq_streamfile_modifier::control_args(file_request& request) {
    if (!active_)
        return wrapped().control_args(request);
    switch (request.command) {
    case file_command::discard: discard(); return 0;
    case file_command::write_back: {
        bool outdated = false;
        return write_back(false, outdated);
    }
    case file_command::write_back_unless_outdated: return write_back(true, request.flag);
    case file_command::is_modified: request.flag = is_modified(request); return 0;
    case file_command::is_outdated: request.flag = is_outdated(); return 0;
    case file_command::restore: restore(request.offset, request.length); return 0;
    // What the pages hold is as much as what a write-back keeps of the file to put back, and it writes from a
    // buffer of its own.
    case file_command::memory_to_save: request.length = pages_.size() * page_size_ + bytes_written_together; return 0;
    default: return wrapped().control_args(request);
    }
}

bool zq_streamfile_modifier::is_modified(const file_request& range) {
    if (!range.bit && range.offset == 0 && range.length == size_)
        return modified_;
    constexpr unsigned all_bits = 0xff;
    const unsigned mask = range.bit ? 1U << (*range.bit % bits_per_byte) : all_bits;
    const file_offset end = range.offset + part_below(size_, range.offset, range.bit ? 1 : range.length);
    for (file_offset position = range.offset; position < end; ++position) {
        const zq_mod_page* page = find_page(position);
        if (position >= saved_size_ || (page && differs(position, *page, mask)))
            return true;
    }
    return false;
}

bool zq_streamfile_modifier::differs(file_offset offset, const zq_mod_page& page, unsigned mask) {
    const std::size_t index = offset - page_start(offset);
    if (!page.changed.has(index))
        return false;
    std::uint8_t before = 0;
    return read_unedited(offset, {&before, 1}) == 0 || ((page.bytes[index] ^ before) & mask) != 0;
}

zq_streamfile_modifier::page_map::const_iterator
zq_streamfile_modifier::end_of_run(page_map::const_iterator first) const {
    const file_offset start = first->first;
    auto end = std::next(first);
    while (end != pages_.end() && end->first == std::prev(end)->first + page_size_ &&
           end->first - start < bytes_written_together)
        ++end;
    return end;
}

std::size_t zq_streamfile_modifier::run_length(page_map::const_iterator first, page_map::const_iterator end) const {
    return std::prev(end)->first + page_size_ - first->first;
}

// A page past the end of the file was read as empty.
bool zq_streamfile_modifier::is_as_read(page_map::const_iterator first, page_map::const_iterator end,
                                        byte_span run) const {
    return std::all_of(first, end, [&](const auto& entry) {
        const std::size_t inside = std::min<std::size_t>(entry.first - first->first, run.size());
        return fingerprint(run.subspan(inside, std::min(run.size() - inside, page_size_))) == entry.second.original;
    });
}

std::size_t zq_streamfile_modifier::old_bytes_below(file_offset old_size) const {
    std::size_t bytes = 0;
    for (auto first = pages_.cbegin(); first != pages_.cend();) {
        const auto end = end_of_run(first);
        bytes += part_below(old_size, first->first, run_length(first, end));
        first = end;
    }
    return bytes;
}

int zq_streamfile_modifier::write_merged(file_transaction& transaction, page_map::const_iterator first,
                                         page_map::const_iterator end, byte_span old) const {
    std::vector<edited_bytes> stretches;
    for (auto page = first; page != end; ++page) {
        const auto& [start, edited] = *page;
        stretches.push_back(
            {start, byte_span(edited.bytes).first(part_below(size_, start, page_size_)), edited.changed});
    }
    return transaction.write_changes(stretches, old);
}

// Pages whose bytes lie next to each other in memory, as pages made in order mostly do, take one write.
int zq_streamfile_modifier::write_as_they_are(file_transaction& transaction, page_map::const_iterator first,
                                              page_map::const_iterator end) const {
    while (first != end) {
        auto next = std::next(first);
        while (next != end && next->second.bytes.data() == std::prev(next)->second.bytes.data() + page_size_)
            ++next;
        const std::size_t length = part_below(size_, first->first, std::prev(next)->first + page_size_ - first->first);
        if (const int error = transaction.write_as_is(first->first, {first->second.bytes.data(), length}))
            return error;
        first = next;
    }
    return 0;
}

// Changes far from the edits don't count, unless they have changed the size and so may have moved everything.
bool zq_streamfile_modifier::is_outdated() const {
    if (wrapped().get_size() != saved_size_)
        return true;
    byte_vector run;
    for (auto next = pages_.begin(); next != pages_.end();) {
        const auto end = end_of_run(next);
        run.resize(part_below(saved_size_, next->first, run_length(next, end)));
        if (wrapped().read_at(next->first, run) != run.size() || !is_as_read(next, end, run))
            return true;
        next = end;
    }
    return false;
}

void zq_streamfile_modifier::restore(file_offset offset, file_offset length) {
    const file_offset end = offset + part_below(size_, offset, length);
    for (file_offset position = offset; position < end; ++position) {
        const std::size_t index = position - page_start(position);
        zq_mod_page* page = find_page(position);
        if (std::uint8_t before = 0; page && page->changed.has(index) && read_unedited(position, {&before, 1}) == 1) {
            page->bytes[index] = before;
            page->changed.clear(index);
        }
    }
}

// Each run of pages is read where it will be written and kept to be put back, and written at once after, so that what
// the file holds between the edits is as fresh as the reading. Where a run is no longer what the edits began from,
// someone else has saved meanwhile: if that counts, the runs written before it are put back. Growing comes before the
// first write, being the likeliest step to fail; cutting comes last, being the one that cannot be taken back.
int zq_streamfile_modifier::write_back(bool unless_outdated, bool& outdated) {
    outdated = false;
    if (!modified_)
        return 0;
    zq_streamfile& file = wrapped();
    if (unless_outdated && file.get_size() != saved_size_) {
        outdated = true;
        return 0;
    }
    file.set_error(0);
    file_transaction transaction(file);
    int error = 0;
    try {
        // The old bytes are kept in memory as long as the pages, and the file below may be held in memory as well.
        const memory_bounded_work work;
        transaction.reserve_old(old_bytes_below(transaction.old_size()));
        for (auto first = pages_.cbegin(); error == 0 && first != pages_.cend();) {
            const auto end = end_of_run(first);
            byte_span old;
            error = transaction.keep_old(first->first, run_length(first, end), old);
            if (error == 0 && unless_outdated && !is_as_read(first, end, old)) {
                outdated = true;
                break;
            }
            if (error == 0 && first == pages_.cbegin() && size_ > saved_size_)
                error = transaction.grow_to(size_);
            // Once a run is found as its pages were read, their unchanged bytes are what the file holds, even those
            // that a failed read left as zeros, and need no merging with it.
            if (error == 0)
                error = unless_outdated ? write_as_they_are(transaction, first, end)
                                        : write_merged(transaction, first, end, old);
            first = end;
        }
        // Growing with no pages at all, as an extension that nothing was written to.
        if (error == 0 && !outdated && size_ > saved_size_)
            error = transaction.grow_to(size_);
    } catch (const memory_short&) {
        error = ENOMEM;
    }
    if (outdated) {
        transaction.roll_back();
        return 0;
    }
    if (error == 0)
        error = file.sync();
    if (error == 0 && size_ < saved_size_ && size_ < file.get_size())
        error = file.truncate(size_);

    if (error == 0)
        discard();
    else
        transaction.roll_back();
    return error;
}

} // namespace zq
