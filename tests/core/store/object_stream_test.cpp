/*
 * Checks the object streams in their binary, text, compressed and in-memory encodings. Most tests
 * encode through a storing callback into a memory file and read the bytes back through a second
 * stream, or hand the reader bytes written by hand. Fields carry no type that a reader could
 * search for, so gets must follow the order of the puts. Errors stick to the stream and are asked
 * for afterwards.
 */
#include "core/containers/list.h"
#include "core/store/config_file.h"
#include "core/store/object_stream_memmap.h"
#include "core/streams/byte_reader.h"
#include "core/streams/compressed_stream.h"
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/running_core.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

struct object_stream : testing::Test {
    static std::string encode(config_format format, const config_storer& store) {
        const auto out = make<zq_mem_file>(byte_vector(), access_mode::write);
        // The stream is a temporary and ends with this statement, so what it still held back is in
        // the file before the buffer is read.
        store(*create_config_stream(*out, format));
        return std::string(text_of(out->get_buf()));
    }

    // The file is kept in the fixture because the stream goes on reading from it after this
    // returns. The next call replaces it, so use one stream at a time.
    owned<zq_object_stream> reading(config_format format, std::string_view content) {
        file = make<zq_mem_file>(byte_vector(content.begin(), content.end()), access_mode::read);
        return create_config_stream(*file, format);
    }

    test::running_core core;
    owned<zq_mem_file> file;
};

TEST_F(object_stream, writes_the_documented_bytes_and_text) {
    const auto list = make<zq_clist>(compare_unsigned);
    list->append(make<zq_data_uint>(7));
    list->append(make<zq_data_string>("a\"b"));
    const auto store = [&](zq_object_stream& out) { out.put_object(list.get(), "list"); };

    // The list's id, its compare function and the count 2, then each entry as id and data. The
    // text ends with a NUL, and the entry appended last comes first.
    EXPECT_EQ(encode(config_format::binary, store),
              text_of(test::from_hex("44415411 44415422 00000002 53545200 61226200 44415400 00000007")));
    EXPECT_EQ(encode(config_format::text, store), R"(list={
 id=0x44415411
 data=0x44415422
 item_count=2
 item={
  id=0x53545200
  data="a\"b"
 }
 item={
  id=0x44415400
  data=0x7
 }
}
)");
}

TEST_F(object_stream, every_field_reads_back_in_every_format) {
    // Awkward for the text format: nothing at all, a backslash right before the closing quote, and
    // a quote, comment sign, line break and non-ASCII byte as content. The last text is longer
    // than a compressed block.
    const std::string texts[] = {"", "ends in a backslash\\", "\"#\n\xff", std::string(30'000, '\t')};
    const byte_vector data = test::random_bytes(100);
    for (const auto format : {config_format::binary, config_format::text, config_format::compressed}) {
        const auto in = reading(format, encode(format, [&](zq_object_stream& out) {
                                    for (const std::string& text : texts)
                                        out.put_string(text, "text");
                                    out.put_separator();
                                    out.put_int_dec(-5, dword_field);
                                    // Only the top bit is set, a value that does not fit a signed
                                    // 64-bit number.
                                    out.put_qword_dec(qword{1} << 63);
                                    out.put_binary(data);
                                    out.put_object(nullptr);
                                    out.put_bool(true);
                                }));
        for (const std::string& text : texts)
            EXPECT_EQ(in->get_string("text"), text);
        EXPECT_EQ(in->get_int_dec(dword_field), -5U);
        EXPECT_EQ(in->get_qword_dec(), qword{1} << 63);
        EXPECT_EQ(in->get_binary_alloc(data.size()), data);
        EXPECT_EQ(in->get_object(), nullptr);
        EXPECT_TRUE(in->get_bool());
        // Asked before the next read: the null object above is valid content and must not count as
        // an error.
        EXPECT_FALSE(in->failed());
        // One read more than was written, to run into the end.
        in->get_bool();
        EXPECT_EQ(in->get_error(), system_error(EIO));
    }
}

TEST_F(object_stream, text_is_read_across_the_ends_of_the_scanners_pieces) {
    constexpr std::string_view fields = "number=-0x123456 flag=false # xy\ntext=\"\\\"\"\n";
    // The fields are 43 bytes long, so the whole text has 704,512.
    constexpr unsigned repeats = 0x4000; // with an odd length, a piece ends at every place in the fields
    static_assert(fields.size() % 2 == 1);
    std::string text;
    for (unsigned i = 0; i < repeats; ++i)
        text += fields;
    const auto in = reading(config_format::text, text);
    for (unsigned i = 0; i < repeats; ++i)
        ASSERT_TRUE(in->get_int_hex(dword_field, "number") == -0x123456U && !in->get_bool("flag") &&
                    in->get_string("text") == "\"")
            << i;
    in->get_bool();
    EXPECT_EQ(in->get_error_line(), 2 * repeats + 1);
}

TEST_F(object_stream, text_errors_name_their_line) {
    const auto in = reading(config_format::text, "a = 37o # comment\n# more\nb\n\n5\n");
    // The suffix makes the number octal: 3 * 8 + 7 = 31.
    EXPECT_EQ(in->get_int_dec(dword_field, "a"), 31U);
    in->get_int_dec(dword_field, "b");
    EXPECT_EQ(in->get_error_line(), 3U);
}

TEST_F(object_stream, lying_content_is_a_load_error) {
    std::string endless_nesting;
    // Each level is a list of 12 bytes that promises one entry, the next list. Reading recurses,
    // so the depth has to be limited before the stack runs out.
    for (int depth = 0; depth < 100'000; ++depth)
        endless_nesting += "44415411 00000000 00000001";
    // Each case is well-formed up to the point its name describes. The count ffffffff, for one,
    // promises over four billion entries with four bytes left.
    const std::pair<const char*, std::string> cases[] = {
        {"a compare function as a class", "44415422"},
        {"a class as a compare function", "44415411 44415400 00000000"},
        {"a count beyond the data", "44415411 00000000 ffffffff 00000000"},
        {"a size beyond the data", "52454704 ffffffff 00"},
        {"keys without an order", "44415410 44415420 00000002 44415402 44415402 44415402 44415402"},
        {"a dword posing as a directory", "52454701 00000001 52454703 00000000"},
        {"runaway nesting", endless_nesting},
    };
    for (const auto& [what, hex] : cases) {
        const auto in = reading(config_format::binary, text_of(test::from_hex(hex)));
        EXPECT_EQ(in->get_object(), nullptr) << what;
        EXPECT_TRUE(in->failed()) << what;
    }
}

TEST_F(object_stream, compressed_blocks_are_full_but_for_the_last_and_checked_on_reading) {
    const byte_vector data = test::random_bytes(25'000);
    std::string packed = encode(config_format::compressed, [&](zq_object_stream& out) { out.put_binary(data); });
    std::vector<file_offset> starts;
    std::vector<std::uint32_t> raw_sizes;
    // A block is its raw size, its packed size and the packed bytes. The body reads the first
    // number; the step reads the second and skips that many bytes.
    for (byte_reader blocks(bytes_of(packed), byte_order::big_endian); !blocks.at_end(); blocks.skip(blocks.u32())) {
        starts.push_back(blocks.position());
        raw_sizes.push_back(blocks.u32());
    }
    ASSERT_EQ(raw_sizes, (std::vector<std::uint32_t>{10'240, 10'240, 4'520}));

    // Hits the top byte of the second block's raw size, turning 00002800 into ff002800. The read
    // then delivers the first block's 10,240 bytes and stops.
    packed[starts[1]] = '\xff';
    byte_vector buffer(data.size());
    EXPECT_EQ(reading(config_format::compressed, packed)->read(buffer), 10'240U);
}

TEST_F(object_stream, the_in_memory_encoding_fills_a_plain_record) {
    struct {
        const char* text;
        std::uint32_t number;
        std::uint32_t unused;
    } record{};
    // The block is the record itself, so what the stream writes appears directly in the fields.
    const auto block = make<zq_memmap_file>(mutable_byte_span(reinterpret_cast<std::uint8_t*>(&record), sizeof record));
    const auto stream = make<zq_object_stream_memmap>(*block, true);
    const file_offset token = stream->record_start(sizeof record);
    stream->put_string("hello");
    stream->put_int_hex(7, dword_field);
    stream->record_end(token);

    // The position is just past the record: the string took up only a pointer there, and its
    // characters live elsewhere.
    EXPECT_EQ(block->tell(), sizeof record);
    EXPECT_STREQ(record.text, "hello");
    EXPECT_EQ(record.number, 7U);
    block->seek(0);
    EXPECT_EQ(stream->get_string(), "hello");
}

} // namespace
} // namespace zq
