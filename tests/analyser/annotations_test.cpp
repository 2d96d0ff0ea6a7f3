/*
 * Checks the labels, comments, cross references and data types that an analyser keeps by address,
 * and the order in which symbols and locations are walked. The fixture's image is all zero bytes
 * and no analysis is run on it, so what the tests find there they have put in themselves. The
 * string test at the end uses an analysed image instead.
 */
#include "analyser/sample_image.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::ElementsAre;

class annotations : public testing::Test {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Symbol* symbol : analyser->symbols_by_name())
            result.push_back(symbol->name);
        // Compares the walk by name with the separate count, so a symbol left behind in one of
        // them shows up in each test that calls names().
        EXPECT_EQ(result.size(), analyser->symbol_count());
        return result;
    }

    // Valid addresses run from at(0) to at(0x3fff).
    owned<flat_analyser> analyser = make<flat_analyser>(std::vector<flat_section>{{at(0), byte_vector(0x4000)}});
};

TEST_F(annotations, a_name_belongs_to_one_address_until_it_is_replaced_or_deleted) {
    EXPECT_TRUE(analyser->add_label(at(1), "m", LabelKind::data));
    // add_label() refuses an address that has a label as well as a name that is in use.
    // set_label() may replace the label of its address, but cannot take a name from another one
    // either.
    EXPECT_FALSE(analyser->add_label(at(1), "other", LabelKind::data));
    EXPECT_FALSE(analyser->add_label(at(2), "m", LabelKind::data));
    EXPECT_TRUE(analyser->add_label(at(2), "z", LabelKind::data));
    EXPECT_FALSE(analyser->set_label(at(2), "m", LabelKind::data));
    EXPECT_TRUE(analyser->set_label(at(2), "z", LabelKind::data));
    EXPECT_THAT(names(), ElementsAre("m", "z"));

    EXPECT_TRUE(analyser->add_label(at(3), "p", LabelKind::data));
    EXPECT_THAT(names(), ElementsAre("m", "p", "z"));

    // Renaming the label at 1 frees the name "m", which is given to another address below.
    EXPECT_TRUE(analyser->set_label(at(1), "a", LabelKind::data));
    analyser->delete_label(at(2));
    EXPECT_THAT(names(), ElementsAre("a", "p"));

    EXPECT_TRUE(analyser->add_label(at(4), "m", LabelKind::function));
    EXPECT_THAT(names(), ElementsAre("a", "m", "p"));
    EXPECT_EQ(analyser->find_symbol_by_name("m")->location->addr, at(4));
    EXPECT_EQ(analyser->find_symbol_by_name("z"), nullptr);
    EXPECT_EQ(analyser->next_symbol_by_name("a")->name, "m");
    EXPECT_EQ(analyser->previous_symbol_by_name("m")->name, "a");
    EXPECT_EQ(analyser->previous_symbol_by_name("")->name, "p");
    EXPECT_EQ(analyser->next_symbol_by_name("p"), nullptr);
}

TEST_F(annotations, addresses_outside_the_image_or_of_another_kind_change_nothing) {
    // The first address is one past the end of the image, the second is of another kind and the
    // third is invalid.
    for (const Address outside : {at(0x4000), AddressFlat64(1), invalid_addr}) {
        EXPECT_FALSE(analyser->set_label(outside, "name", LabelKind::data));
        EXPECT_FALSE(analyser->add_auto_label(outside, "loc", LabelKind::location));
        EXPECT_FALSE(analyser->add_xref(outside, at(1), XrefKind::read));
        EXPECT_FALSE(analyser->add_xref(at(1), outside, XrefKind::read));
        EXPECT_FALSE(analyser->continue_at(outside));
    }
    // The refused references named at(1) as their other end, and not even that may have become a
    // location.
    EXPECT_EQ(analyser->location_count(), 0U);
}

TEST_F(annotations, a_deleted_location_is_skipped_and_comes_back_without_its_label) {
    // Added out of order, so that the walk below has to sort by address.
    for (const std::uint32_t value : {0x3000, 0, 0x1000})
        analyser->add_comment_line(at(value), "note");
    analyser->add_label(at(0x1000), "gone", LabelKind::data);
    analyser->delete_location(at(0x1000));

    EXPECT_EQ(analyser->find_location(at(0x1000)), nullptr);
    EXPECT_EQ(analyser->location_count(), 2U);
    // Walking forward from the invalid address starts at the first location, while walking
    // backward from it finds nothing.
    EXPECT_EQ(analyser->next_location(invalid_addr)->addr, at(0));
    EXPECT_EQ(analyser->next_location(at(0))->addr, at(0x3000));
    EXPECT_EQ(analyser->previous_location(at(0x3000))->addr, at(0));
    EXPECT_EQ(analyser->previous_location(invalid_addr), nullptr);

    // Creating the location again brings back its comment, but the name stays gone from the
    // symbols.
    EXPECT_THAT(analyser->find_or_create_location(at(0x1000))->comments, ElementsAre("note"));
    EXPECT_THAT(names(), ElementsAre());
}

TEST_F(annotations, the_first_cross_reference_between_two_addresses_stays) {
    EXPECT_TRUE(analyser->add_xref(at(1), at(2), XrefKind::call));
    EXPECT_FALSE(analyser->add_xref(at(1), at(2), XrefKind::read));
    // The refused call has not changed the kind from call to read.
    EXPECT_EQ(analyser->xrefs_at(at(1)), (xref_map{{at(2), XrefKind::call}}));
    EXPECT_TRUE(analyser->delete_xref(at(1), at(2)));
    EXPECT_FALSE(analyser->delete_xref(at(1), at(2)));
}

TEST_F(annotations, data_encloses_the_addresses_behind_its_first) {
    // The dword covers 8 to 11. Its first address is not enclosed by anything, 11 belongs to the
    // location at 8, and 12 is already outside.
    analyser->set_int_type(at(8), int_subtype::dword);
    EXPECT_EQ(analyser->enclosing_data_location(at(8)), nullptr);
    EXPECT_EQ(analyser->enclosing_data_location(at(11)), analyser->find_location(at(8)));
    EXPECT_EQ(analyser->enclosing_data_location(at(12)), nullptr);
    EXPECT_FALSE(analyser->is_code_address(at(8)));
}

TEST(marked_string, ends_before_the_next_location) {
    const auto analyser = analysed(image_of("ret", "db 'hello world', 0"));
    // The comment creates a location at the "w", six characters in. A string from the start would
    // run across it and is refused, while one that begins there is accepted and named after
    // "world".
    analyser->add_comment_line(at(data_start + 6), "in the way");
    EXPECT_FALSE(analyser->make_data_string(at(data_start)));
    EXPECT_TRUE(analyser->make_data_string(at(data_start + 6)));
    EXPECT_EQ(label_name(*analyser, at(data_start + 6)), "strz_world_8006");
}

} // namespace
} // namespace zq::test
