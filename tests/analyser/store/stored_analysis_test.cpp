/*
 * Checks that an analysis can be written to a stream and taken up again, in the binary and in the
 * text encoding. stored() turns an analyser into bytes; restored() reads them into a second
 * analyser and lets a live one, built over the same image, adopt that state. The tests pin the
 * exact layout, compare resumed runs with uninterrupted ones, and feed in states that are foreign,
 * cut short or damaged. The fixture sets up the registrations that loading relies on and checks at
 * the end that no analyser is left.
 */
#include "analyser/adapters/analy_il.h"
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
#include <sstream>

namespace zq::test {
namespace {

// Copies the buffer into the result, because the memory file is gone once the function returns.
// The name "analyser" must match the one restored() asks for.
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
    // The image is not part of the stored state, so the live analyser has to be built over it
    // first. The loaded object only carries the state to adopt() and is destroyed on return, which
    // leaves the caller with a single analyser.
    auto live = make<flat_analyser>(image);
    return loaded && live->adopt(*loaded) ? std::move(live) : nullptr;
}

// Prepares the core and the class registrations before each test body runs. A test that loads a
// class not registered here has to register it itself.
class stored_analysis : public testing::Test {
protected:
    stored_analysis() {
        init_analyser();
        init_asm();
        init_stddata();
        register_classes<flat_analyser>();
    }
    // The locals of the test body are already destroyed at this point, so a count other than zero
    // means that an analyser outlived its owner or was counted wrongly.
    ~stored_analysis() override { EXPECT_EQ(active_analyser_count, 0); }

private:
    // As a member it is constructed before the constructor body registers anything, and destroyed
    // after the destructor body has looked at the count.
    running_core core_;
};

// The text encoding on one line: every run of blanks and line breaks becomes one blank.
std::string in_one_line(const byte_vector& text) {
    std::string line;
    std::istringstream words{std::string(text_of(text))};
    // Extraction splits at any white space, so blanks inside a quoted string are merged as well.
    for (std::string word; words >> word;)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

// Writes one address, hands the raw bytes to check_stored and reads the address back from the same
// file. Both directions are tested, so a matching mistake in writer and reader still shows up in
// the bytes.
template <class Encoding> void expect_round_trip(Address address, const auto& check_stored) {
    const auto file = make<zq_mem_file>();
    put_address(*make<Encoding>(*file), address, "a");
    check_stored(byte_vector(file->get_buf().begin(), file->get_buf().end()));
    // Writing left the position at the end; the reader has to start at the beginning.
    ASSERT_EQ(file->seek(0), 0);
    EXPECT_EQ(address_reader(*make<Encoding>(*file)).get("a"), address);
}

TEST_F(stored_analysis, lays_out_each_kind_of_address) {
    const struct {
        // Numbers are stored with the most significant byte first, but a 64-bit offset is split
        // into two halves with the low one in front: 0x1122334455667788 becomes 55667788 11223344.
        // In the segmented kinds the segment takes two bytes and precedes the offset.
        Address address;
        std::string_view hex;
        std::string text;
    } cases[] = {
        {invalid_addr, "41445200", "id=0x41445200"},
        {AddressFlat32(0x11223344), "41445201 11223344", "id=0x41445201 data=0x11223344"},
        {AddressFlat64(0x1122334455667788), "41445202 55667788 11223344",
         "id=0x41445202 data=0x55667788 data=0x11223344"},
        {AddressX86Flat32(0x11223344), "41445210 11223344", "id=0x41445210 data=0x11223344"},
        {AddressX86_1616(0x1122, 0x3344), "41445211 1122 3344", "id=0x41445211 data=0x1122 data=0x3344"},
        {AddressX86_1632(0x1122, 0x33445566), "41445212 1122 33445566", "id=0x41445212 data=0x1122 data=0x33445566"},
    };
    for (const auto& c : cases) {
        expect_round_trip<zq_object_stream_bin>(c.address, [&](auto bytes) { EXPECT_EQ(bytes, from_hex(c.hex)); });
        // The name given to put_address() appears only in the text encoding; the binary one relies
        // on the order of the fields.
        expect_round_trip<zq_object_stream_txt>(
            c.address, [&](auto text) { EXPECT_EQ(in_one_line(text), "a={ " + c.text + " }"); });
    }
}

// One row for each field or small object, in both encodings.
struct stored_row {
    std::string_view hex;
    std::string_view text;
};

// The state that the next test builds, in stream order. The rows are joined before they are
// compared, so moving, adding or dropping a field in the writer means changing the same place
// here. Some orders differ from the order of the calls: comments "1", "2" are stored as "2", "1",
// and symbol "a" at 0x29 comes before "b" at 0x10.
constexpr stored_row running_analysis[] = {
    {"54535441", "analyser={ id=0x54535441"},
    {"41524541 00000001", "validarea={ id=0x41524541 count=1"},
    {"41445210 00000010", "start={ id=0x41445210 data=0x10 }"},
    {"41445210 00000040", "end={ id=0x41445210 data=0x40 } }"},
    {"41445210 0000001b", "addr={ id=0x41445210 data=0x1b }"},
    {"44415411 00000000 00000002", "addr_queue={ id=0x44415411 data=0x0 item_count=2"},
    {"414e5880 41445210 00000021", "item={ id=0x414e5880 addr={ id=0x41445210 data=0x21 }"},
    {"41445210 00000021", "func={ id=0x41445210 data=0x21 } }"},
    {"414e5880 41445210 00000020", "item={ id=0x414e5880 addr={ id=0x41445210 data=0x20 }"},
    {"41445210 00000010", "func={ id=0x41445210 data=0x10 } } }"},
    {"0000000a 01", "ops_parsed=10 active=true"},
    {"41445200", "next_explored={ id=0x41445200 }"},
    {"41445210 00000010", "first_explored={ id=0x41445210 data=0x10 }"},
    {"41445210 0000001b", "last_explored={ id=0x41445210 data=0x1b }"},
    {"00000040", "mode=0x40"},
    {"41524541 00000000", "explored={ id=0x41524541 count=0 }"},
    {"41524541 00000001", "initialized={ id=0x41524541 count=1"},
    {"41445210 00000010", "start={ id=0x41445210 data=0x10 }"},
    {"41445210 00000040", "end={ id=0x41445210 data=0x40 } }"},

    {"00000005", "# locations location_count=5"},
    {"41445210 00000010", "addr={ id=0x41445210 data=0x10 }"},
    {"44415410 44415420 00000002", "xrefs={ id=0x44415410 data=0x44415420 data=2"},
    {"41445210 00000011 414e5881 04", "data={ id=0x41445210 data=0x11 } data={ id=0x414e5881 type=0x4 }"},
    {"41445210 00000012 414e5881 01", "data={ id=0x41445210 data=0x12 } data={ id=0x414e5881 type=0x1 } }"},
    {"44415411 00000000 00000002", "comments={ id=0x44415411 data=0x0 item_count=2"},
    {"53545200 3200", "item={ id=0x53545200 data=\"2\" }"},
    {"53545200 3100", "item={ id=0x53545200 data=\"1\" } }"},
    {"01 02 41445210 00000010 00000002", "type=1 type=2 func={ id=0x41445210 data=0x10 } flags=0x2"},
    {"41445210 00000028 00000000 00000000", "addr={ id=0x41445210 data=0x28 } xrefs={ id=0x0 } comments={ id=0x0 }"},
    {"00 41445200 00000004", "type=0 func={ id=0x41445200 } flags=0x4"},
    {"41445210 00000029 00000000 00000000", "addr={ id=0x41445210 data=0x29 } xrefs={ id=0x0 } comments={ id=0x0 }"},
    {"02 41445200 00000000", "type=2 func={ id=0x41445200 } flags=0x0"},
    {"41445210 0000002a 00000000 00000000", "addr={ id=0x41445210 data=0x2a } xrefs={ id=0x0 } comments={ id=0x0 }"},
    {"03 03 04 41445200 00000000", "type=3 type=3 length=4 func={ id=0x41445200 } flags=0x0"},
    {"41445210 00000030 00000000 00000000", "addr={ id=0x41445210 data=0x30 } xrefs={ id=0x0 } comments={ id=0x0 }"},
    {"05 06 0c 41445200 00000000", "type=5 type=6 length=12 func={ id=0x41445200 } flags=0x0"},

    {"00000002", "# symbols symbol_count=2"},
    {"41445210 00000029 6100 03", "addr={ id=0x41445210 data=0x29 } name=\"a\" type=0x3"},
    {"41445210 00000010 6200 01", "addr={ id=0x41445210 data=0x10 } name=\"b\" type=0x1"},

    {"41415301 00000008", "analy_disasm={ id=0x41415301 flags=0x8 }"},
    {"44495306 00000001 00000001", "disasm={ id=0x44495306 opsize=0x1 addrsize=0x1 }"},
    {"414e5800 414e5801", "code={ id=0x414e5800 } data={ id=0x414e5801 }"},
    {"000003e8 000003e8 0000000f", "location_threshold=1000 symbol_threshold=1000 max_opcode_length=15"},
    {"41445210 00000010", "cur_func={ id=0x41445210 data=0x10 } }"},
};

TEST_F(stored_analysis, keeps_its_layout_field_by_field_in_both_encodings) {
    byte_vector code(0x30, 0x90);
    code.front() = 0x66; // so that the count of instructions is not that of bytes
    const auto analyser = make<flat_analyser>(std::vector<flat_section>{{at(0x10), code}}, analy_x86_flag::vxd_calls);
    analyser->begin_analysis();
    // The slice decodes ten instructions. The first takes two bytes because of its prefix and the
    // other nine take one each, so it stops at 0x10 + 2 + 9 = 0x1b, the address stored as
    // last_explored.
    analyser->analyse_slice();
    analyser->set_label(at(0x10), "b", LabelKind::function);
    analyser->delete_location(at(0x40));
    // No function is given here, yet the expected row for 0x20 names 0x10, the function being
    // analysed. The next call names its own function and keeps it.
    analyser->queue_address(at(0x20), invalid_addr);
    analyser->queue_address(at(0x21), at(0x21));
    analyser->add_xref(at(0x10), at(0x12), XrefKind::write);
    analyser->add_xref(at(0x10), at(0x11), XrefKind::call);
    analyser->set_comments(at(0x10), {"1", "2"});
    analyser->mark_flow_break(at(0x28));
    analyser->add_label(at(0x29), "a", LabelKind::data);
    analyser->set_int_type(at(0x2a), int_subtype::dword);
    analyser->set_array_type(at(0x30), array_subtype::string, 12);

    std::string hex, text;
    for (const stored_row& row : running_analysis) {
        hex += row.hex;
        // One blank between rows matches what in_one_line() leaves between words.
        text.append(text.empty() ? "" : " ").append(row.text);
    }
    EXPECT_EQ(stored(*analyser), from_hex(hex));
    EXPECT_EQ(in_one_line(stored<zq_object_stream_txt>(*analyser)), text);
}

TEST_F(stored_analysis, ends_with_null_for_a_disassembler_without_an_id_and_for_no_function) {
    // The analysis is never begun, so there is no current function to store. A missing object is
    // written as the id 0, and so is a disassembler that has no id of its own.
    const auto analyser = make<flat_analyser>(
        sample_image(), [](Analyser& owner) { return make<AnalyILDisassembler>(owner, il_callbacks{}); });
    EXPECT_THAT(in_one_line(stored<zq_object_stream_txt>(*analyser)),
                AllOf(testing::HasSubstr("analy_disasm={ id=0x41415303 } disasm={ id=0x0 }"),
                      testing::EndsWith("max_opcode_length=10 cur_func={ id=0x0 } }")));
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
    // The calls reach up to 40 * 200 = 8000 bytes from the start, which the noise appended to the
    // calls and pushes covers. The pushed addresses reach 0x8000 + 120, inside the 160 bytes of
    // strings.
    const byte_vector noise = random_bytes(8000);
    image.front().bytes.insert(image.front().bytes.end(), noise.begin(), noise.end());
    const auto straight = analysed(image);
    // Makes sure that the noise did not end the analysis early, which would leave few slices to
    // interrupt.
    ASSERT_GT(straight->ops_parsed(), 300U);

    auto resumed = make<flat_analyser>(image);
    resumed->set_options(listing_option::reading, listing_option::none);
    resumed->begin_analysis();
    // Each slice runs on an analyser that was just loaded, so whatever the stored form loses is
    // lost for the rest of the run. The encodings take turns, which also shows that a state read
    // from one can be written in the other.
    for (bool as_text = false; resumed->analyse_slice(); as_text = !as_text) {
        resumed = as_text ? restored<zq_object_stream_txt>(stored<zq_object_stream_txt>(*resumed), image)
                          : restored(stored(*resumed), image);
        ASSERT_TRUE(resumed);
        // The analyser that was saved and the one that was read must both be gone by now; only the
        // adopting one remains.
        ASSERT_EQ(active_analyser_count, 1);
    }
    EXPECT_EQ(listing_of(*resumed), listing_of(*straight));
    // The stored form also holds the queue and the instruction count, which are compared here in
    // addition to the listing.
    EXPECT_EQ(stored(*resumed), stored(*straight));
}

TEST_F(stored_analysis, keeps_what_the_user_added_and_drops_what_was_deleted) {
    const auto analyser = analysed(sample_image());
    analyser->set_label(at(0x1005), "mine", LabelKind::none);
    // An empty line, quotes and a backslash are the hard cases for the text encoding, which puts
    // strings in double quotes.
    analyser->set_comments(at(0x1005), {"first", "", "a \"third\" \\ line"});
    analyser->delete_location(at(0x102e));

    const auto loaded = restored<zq_object_stream_txt>(stored<zq_object_stream_txt>(*analyser), sample_image());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(listing_of(*loaded), listing_of(*analyser));
    EXPECT_EQ(loaded->find_symbol_by_name("sub_102e"), nullptr);
    EXPECT_EQ(loaded->function_of(at(0x1036)), nullptr);
    // A label of kind none does not start a function, so 0x1005 still belongs to the one at
    // code_start.
    EXPECT_EQ(loaded->function_of(at(0x1005))->addr, at(code_start));
}

// A loaded analysis does not know where its instructions begin until it decodes them again.
TEST_F(stored_analysis, goes_on_without_taking_a_number_inside_a_known_instruction_for_an_address) {
    const auto image = image_of(R"(
            call    known
            ret
known:      mov     eax, 0x11223344
            ret
hidden:     push    known + 1
            mov     ecx, [known + 2]
            ret
    )");
    const auto loaded = restored(stored(*analysed(image)), image);
    ASSERT_TRUE(loaded);
    // The call takes 5 bytes and the ret one, so known lies at 0x1006; its mov and ret take six
    // more, which puts hidden at 0x100c. Nothing refers to hidden, so the first analysis does not
    // get there and the loaded one has to be sent.
    ASSERT_TRUE(loaded->continue_at(at(0x100c)));
    finish_analysis(*loaded);
    // The operands known + 1 and known + 2 are 0x1007 and 0x1008, both inside the five bytes of
    // the mov. A label there would split the instruction, so neither may get one and the mov must
    // still be listed whole.
    EXPECT_EQ(label_name(*loaded, at(0x1007)), "");
    EXPECT_EQ(label_name(*loaded, at(0x1008)), "");
    EXPECT_THAT(listing_of(*loaded, at(0x1006), at(0x1006)), Contains(testing::HasSubstr("mov     eax, 11223344h")));
}

TEST_F(stored_analysis, keeps_the_length_of_long_strings) {
    // A small length takes one byte in the binary layout, as the rows with 4 and 12 show. 254 to
    // 256 lie on both sides of what a byte can hold, and 256 and 512 would become 0 if only the
    // low byte were kept.
    for (const std::size_t length : {254, 255, 256, 512, 700}) {
        // The closing zero counts towards the length, hence one letter less.
        const auto image = image_of("push 0x8000\nret", "times " + std::to_string(length - 1) + " db 'a'\ndb 0");
        const auto loaded = restored(stored(*analysed(image)), image);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->find_location(at(data_start))->type.length, length);
    }
}

TEST_F(stored_analysis, of_another_address_kind_processor_or_format_is_refused) {
    const std::vector<flat_section> flat64{{AddressFlat64(code_start), from_hex("c3")}};
    EXPECT_FALSE(restored(stored(*analysed(flat64)), sample_image()));

    const auto no_processor = make<flat_analyser>(sample_image(), [](Analyser&) { return nullptr; });
    EXPECT_FALSE(restored(stored(*no_processor), sample_image()));

    struct other_format : flat_analyser {
        object_id_t object_id() const override { return make_id("TSTB"); }
    };
    // adopt() is called directly, because the fixture registers no class for this id and a stream
    // could not create one.
    EXPECT_FALSE(make<other_format>(sample_image())->adopt(*analysed(sample_image())));

    const auto mixed = analysed(sample_image());
    // The area is emptied first, so it holds addresses of the foreign kind alone. Everything else
    // in the state fits the image, so the refusal has to come from looking at the addresses inside
    // the area.
    mixed->initialized() = Area();
    mixed->initialized().add(AddressFlat32(1), AddressFlat32(2));
    EXPECT_FALSE(restored(stored(*mixed), sample_image()));
}

TEST_F(stored_analysis, cut_short_is_refused_and_damaged_does_no_harm) {
    const auto halfway = make<flat_analyser>(sample_image());
    halfway->set_options(listing_option::reading, listing_option::none);
    halfway->begin_analysis();
    // Stopping after one slice keeps unfinished work in the state, so the loops below also hit the
    // fields that only a running analysis fills.
    halfway->analyse_slice();
    const byte_vector state = stored(*halfway);

    for (std::size_t i = 0; i < state.size(); ++i) {
        // The index stays below the full size, so each state tried here lacks at least its last
        // byte.
        EXPECT_FALSE(restored({state.begin(), state.begin() + static_cast<std::ptrdiff_t>(i)}, sample_image())) << i;
        for (const std::uint8_t damage : {0x00, 0x01, 0x05, 0xff}) {
            byte_vector damaged = state;
            damaged[i] = damage;
            // A damaged state may be refused or accepted, since a changed byte can still give a
            // valid value. If it is accepted, the analysis must come to an end and both sections
            // must still be listed. A byte that already had the value is skipped, as nothing was
            // damaged.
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
