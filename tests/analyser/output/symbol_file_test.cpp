#include "analyser/output/symbol_file.h"

#include "analyser/sample_image.h"
#include "core/byte_order.h"
#include "core/format.h"
#include "core/streams/memory_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

owned<flat_analyser> empty_analyser(Address start) {
    return make<flat_analyser>(std::vector<flat_section>{{start, byte_vector(1000)}});
}

byte_vector symbol_file_of(const Analyser& analyser) {
    const auto file = make<zq_mem_file>();
    EXPECT_EQ(export_sym_file(analyser, *file), export_status::written);
    return {file->get_buf().begin(), file->get_buf().end()};
}

std::uint32_t word_at(byte_span file, std::size_t offset) {
    return read_int_in_order(file.subspan(offset, word_field), byte_order::little_endian);
}

TEST(symbol_file, lists_the_labels_by_name) {
    const auto analyser = empty_analyser(AddressX86_1616(2, 0));
    EXPECT_EQ(symbol_file_of(*analyser).size(), 68U);

    analyser->set_label(AddressX86_1616(2, 1), "b", LabelKind::data);
    analyser->set_label(AddressX86_1616(2, 7), "a", LabelKind::data);
    EXPECT_EQ(symbol_file_of(*analyser), from_hex("05000000 0000 0000 1500 0100 02000204"
                                                  "54455354 00000000 00000000 00000000"
                                                  "0200 0200 2600 0100 00000000 ffff0000"
                                                  "000000ff 05 5f54455854"
                                                  "07000200 01 61  01000200 01 62"
                                                  "1a00 2000 000000000000 00000004"));
}

TEST(symbol_file, stays_readable_with_more_and_longer_names_than_fit) {
    constexpr std::size_t segment = 32;
    constexpr std::size_t record_size = 4 + 1 + 255;
    const auto analyser = empty_analyser(at(0));
    for (std::uint32_t i = 0; i < 1000; ++i)
        analyser->set_label(at(i), fmt_string("n%03d", i) + std::string(300, 'x'), LabelKind::data);

    const byte_vector file = symbol_file_of(*analyser);
    const std::size_t count = word_at(file, segment + 2);
    const std::size_t table = word_at(file, segment + 4);
    ASSERT_EQ(count, 251U);
    ASSERT_EQ(table, 26 + count * record_size);
    EXPECT_EQ(word_at(file, segment + word_at(file, segment + table + 2 * (count - 1))), count - 1);
}

TEST(symbol_file, says_why_it_was_not_written) {
    const auto analyser = empty_analyser(at(0));
    const auto full = make<zq_null_file>();
    EXPECT_EQ(export_sym_file(*analyser, *full), export_status::write_failed);
    analyser->begin_analysis();
    EXPECT_EQ(export_sym_file(*analyser, *full), export_status::analysis_running);
}

} // namespace
} // namespace zq::test
