#pragma once
// Files in memory. They do not look at their access mode.

#include "core/streams/streamfile.h"

namespace zq {

// A window on the caller's block. It never grows, and a constant block refuses writes.
class zq_memmap_file : public zq_streamfile {
public:
    void init(byte_span block) { readable_ = block; }
    void init(mutable_byte_span block) { readable_ = writable_ = block; }
    void init(byte_vector& block) { init(mutable_byte_span(block)); }

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    std::size_t write_at(file_offset offset, byte_span data) override;
    int seek(file_offset offset) override;
    file_offset get_size() const override { return readable_.size(); }
    std::string get_desc() const override { return "memmap"; }

private:
    byte_span readable_;
    mutable_byte_span writable_;
};

// A buffer that grows as it is written. Its first byte has the offset `base`; sizes count from there.
class zq_mem_file : public zq_streamfile {
public:
    void init(byte_vector content = {}, access_mode mode = access_mode::read_write, file_offset base = 0);

    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override;
    std::size_t write_at(file_offset offset, byte_span data) override;
    int seek(file_offset offset) override;
    bool set_access_mode(access_mode mode) override;
    file_offset get_size() const override { return content_.size(); }
    int extend(file_offset size) override;
    int truncate(file_offset size) override;
    std::string get_desc() const override { return "memfile"; }

    byte_span get_buf() const { return content_; }

private:
    int resize(file_offset size);

    byte_vector content_;
    file_offset base_ = 0;
};

// Holds nothing and takes nothing.
class zq_null_file : public zq_streamfile {
public:
    int seek(file_offset offset) override { return only_zero(offset); }
    int extend(file_offset size) override { return only_zero(size); }
    int truncate(file_offset size) override { return only_zero(size); }
    bool set_access_mode(access_mode mode) override { return mode == get_access_mode(); }
    std::string get_desc() const override { return "null device"; }

private:
    static int only_zero(file_offset value);
};

} // namespace zq
