#include "analyser/sample_image.h"
#include "analyser/store/registration.h"
#include "analyser/store/stored_address.h"
#include "asm/asm_startup.h"
#include "core/atom.h"
#include "core/store/object_stream_bin.h"
#include "core/store/object_stream_txt.h"
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/running_core.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

template <class Encoding = zq_object_stream_bin> byte_vector stored(const Analyser& analyser) {
    const auto file = make<zq_mem_file>();
    make<Encoding>(*file)->put_object(&analyser, "analyser");
    return {file->get_buf().begin(), file->get_buf().end()};
}

// Null when the state is refused.
template <class Encoding = zq_object_stream_bin>
owned<flat_analyser> restored(const byte_vector& state, const std::vector<flat_section>& image) {
    const auto file = make<zq_mem_file>(state);
    const owned<Analyser> loaded = make<Encoding>(*file)->template get_object_as<Analyser>("analyser");
    auto live = make<flat_analyser>(image);
    return loaded && live->adopt(*loaded) ? std::move(live) : nullptr;
}

class stored_analysis : public testing::Test {
protected:
    stored_analysis() {
        init_analyser();
        init_asm();
        init_stddata();
        register_classes<flat_analyser>();
    }
    ~stored_analysis() override { EXPECT_EQ(active_analyser_count, 0); }

private:
    running_core core_;
};

TEST_F(stored_analysis, lays_out_each_kind_of_address) {
    const std::pair<image_address, std::string_view> cases[] = {
        {invalid_addr, "41445200"},
        {image_address::flat32(0x11223344), "41445201 11223344"},
        {image_address::flat64(0x1122334455667788), "41445202 55667788 11223344"},
        {image_address::x86_flat32(0x11223344), "41445210 11223344"},
        {image_address::x86_1616(0x1122, 0x3344), "41445211 1122 3344"},
        {image_address::x86_1632(0x1122, 0x33445566), "41445212 1122 33445566"},
    };
    for (const auto& [address, hex] : cases) {
        const auto file = make<zq_mem_file>();
        const auto stream = make<zq_object_stream_bin>(*file);
        put_address(*stream, address);
        EXPECT_THAT(from_hex(hex), testing::ElementsAreArray(file->get_buf()));
        ASSERT_EQ(file->seek(0), 0);
        EXPECT_EQ(address_reader(*stream).get(), address);
    }
}

TEST_F(stored_analysis, keeps_its_byte_layout) {
    const auto analyser = make<flat_analyser>(std::vector<flat_section>{{at(0x10), from_hex("90 c3")}});
    analyser->add_label(at(0x10), "a", LabelKind::function);
    analyser->add_comment_lines(at(0x10), {"1", "2"});
    analyser->add_xref(at(0x10), at(0x11), XrefKind::call);
    analyser->queue_address(at(0x11), invalid_addr);

    EXPECT_EQ(stored(*analyser),
              from_hex("54535441 41524541 00000000 41445200"                            // id, validarea, addr
                       "44415411 00000000 00000001 414e5880 41445210 00000011 41445200" // addr_queue
                       "00000000 00 41445200 41445200 41445200 00000040"                // ops_parsed to mode
                       "41524541 00000000 41524541 00000000"                            // explored, initialized
                       "00000001 41445210 00000010"                                     // one location
                       "44415410 44415420 00000001 41445210 00000011 414e5881 04"       //   xrefs
                       "44415411 00000000 00000002 53545200 3200 53545200 3100"         //   comments
                       "01 02 41445200 00000000"                                        //   type, func, flags
                       "00000001 41445210 00000010 6100 01"                             // one symbol
                       "41415301 00000000 44495301 00000001 00000001 414e5800 414e5801" // adapter to data
                       "000003e8 000003e8 0000000f 00000000"));
}

TEST_F(stored_analysis, resumed_after_any_slice_ends_as_one_that_ran_through) {
    // Random bytes branch into the middle of each other's instructions, which no compiled code would.
    auto image = image_of(R"(
            %assign i 1
            %rep 40
            call $$ + i * 200
            push 0x8000 + i * 3
            %assign i i + 1
            %endrep
    )",
                          "times 10 db 'some words here', 0");
    const byte_vector noise = random_bytes(8000);
    image.front().bytes.insert(image.front().bytes.end(), noise.begin(), noise.end());
    const auto straight = analysed(image);
    ASSERT_GT(straight->ops_parsed(), 300U);

    auto resumed = make<flat_analyser>(image);
    resumed->set_options(listing_option::reading, listing_option::none);
    resumed->begin_analysis();
    for (bool as_text = false; resumed->analyse_slice(); as_text = !as_text) {
        resumed = as_text ? restored<zq_object_stream_txt>(stored<zq_object_stream_txt>(*resumed), image)
                          : restored(stored(*resumed), image);
        ASSERT_TRUE(resumed);
        ASSERT_EQ(active_analyser_count, 1);
    }
    EXPECT_EQ(listing_of(*resumed), listing_of(*straight));
    EXPECT_EQ(stored(*resumed), stored(*straight));
}

TEST_F(stored_analysis, keeps_what_the_user_added_and_drops_what_was_deleted) {
    const auto analyser = analysed(sample_image());
    analyser->set_label(at(0x1005), "mine", LabelKind::none);
    analyser->set_comments(at(0x1005), {"first", "", "a \"third\" \\ line"});
    analyser->delete_location(at(0x102e));

    const auto loaded = restored<zq_object_stream_txt>(stored<zq_object_stream_txt>(*analyser), sample_image());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(listing_of(*loaded), listing_of(*analyser));
    EXPECT_EQ(loaded->find_symbol_by_name("sub_102e"), nullptr);
    EXPECT_EQ(loaded->function_of(at(0x1036)), nullptr);
    EXPECT_EQ(loaded->function_of(at(0x1005))->addr, at(code_start));
}

TEST_F(stored_analysis, keeps_the_length_of_long_strings) {
    for (const std::size_t length : {254, 255, 256, 512, 700}) {
        const auto image = image_of("push 0x8000\nret", "times " + std::to_string(length - 1) + " db 'a'\ndb 0");
        const auto loaded = restored(stored(*analysed(image)), image);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->find_location(at(data_start))->type.length, length);
    }
}

TEST_F(stored_analysis, of_another_address_kind_processor_or_format_is_refused) {
    const std::vector<flat_section> flat64{{image_address::flat64(code_start), from_hex("c3")}};
    EXPECT_FALSE(restored(stored(*analysed(flat64)), sample_image()));

    const auto no_processor = make<flat_analyser>(sample_image(), [](Analyser&) { return nullptr; });
    EXPECT_FALSE(restored(stored(*no_processor), sample_image()));

    struct other_format : flat_analyser {
        object_id_t object_id() const override { return make_id("TSTB"); }
    };
    EXPECT_FALSE(make<other_format>(sample_image())->adopt(*analysed(sample_image())));

    const auto mixed = analysed(sample_image());
    mixed->initialized() = Area();
    mixed->initialized().add(image_address::flat32(1), image_address::flat32(2));
    EXPECT_FALSE(restored(stored(*mixed), sample_image()));
}

TEST_F(stored_analysis, cut_short_is_refused_and_damaged_does_no_harm) {
    const auto halfway = make<flat_analyser>(sample_image());
    halfway->set_options(listing_option::reading, listing_option::none);
    halfway->begin_analysis();
    halfway->analyse_slice();
    const byte_vector state = stored(*halfway);

    for (std::size_t i = 0; i < state.size(); ++i) {
        EXPECT_FALSE(restored({state.begin(), state.begin() + static_cast<std::ptrdiff_t>(i)}, sample_image())) << i;
        for (const std::uint8_t damage : {0x00, 0x01, 0x05, 0xff}) {
            byte_vector damaged = state;
            damaged[i] = damage;
            if (const auto loaded = damaged == state ? nullptr : restored(damaged, sample_image())) {
                finish_analysis(*loaded);
                EXPECT_FALSE(listing_of(*loaded, at(code_start), at(0x103f)).empty());
                EXPECT_FALSE(listing_of(*loaded, at(data_start), at(0x801d)).empty());
            }
        }
    }
}

} // namespace
} // namespace zq::test
