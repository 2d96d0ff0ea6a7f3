#include "core/containers/list.h"
#include "core/containers/tree.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "support/running_core.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

constexpr std::uint32_t million = 1'000'000;

owned<zq_string_list> list_of(std::string_view letters) {
    auto list = make<zq_string_list>();
    for (const char letter : letters)
        list->add_string({&letter, 1});
    return list;
}

std::string letters_of(const zq_clist& list) {
    std::string letters;
    for (std::size_t i = 0; i < list.count(); ++i)
        letters += list.get(i) ? list.get(i)->to_text() : "-";
    return letters;
}

template <class T> owned<T> stored_and_loaded(const Object& object) {
    const auto file = make<zq_mem_file>();
    const auto stream = make<zq_object_stream_bin>(*file);
    stream->put_object(&object);
    file->seek(0);
    return stream->get_object_as<T>();
}

TEST(list, edits_keep_the_order_of_the_other_elements) {
    const auto list = list_of("abcde");
    list->move_multiple(0, 2, 2);
    EXPECT_EQ(letters_of(*list), "cdabe");
    list->move_multiple(2, 0, 2);
    EXPECT_EQ(letters_of(*list), "abcde");
    EXPECT_EQ(letters_of(*list->cut(1, 2)), "bc");
    list->insert_before(make<zq_data_string>("b"), 5);
    EXPECT_EQ(letters_of(*list), "ade--b");
    EXPECT_EQ(list->find(*make<zq_data_string>("b")), 5U);
    list->sort();
    EXPECT_EQ(letters_of(*list), "--abde");
    EXPECT_FALSE(list->del_multiple(4, 3));
    EXPECT_EQ(letters_of(*list), "--ab");
}

TEST(list, a_sorted_list_comes_back_as_a_plain_one_in_the_same_order) {
    const test::running_core core;
    const auto list = make<zq_sorted_string_list>(compare_texts_nocase);
    for (const char* text : {"c", "A", "b"})
        list->add_string(text);
    EXPECT_EQ(*list->find_string("a"), "A");
    EXPECT_EQ(list->find_string("z"), nullptr);

    const auto loaded = stored_and_loaded<zq_clist>(*list);
    EXPECT_EQ(letters_of(*loaded), "Abc");
    EXPECT_EQ(loaded->compare_keys(), compare_texts_nocase);
    EXPECT_EQ(stored_and_loaded<zq_sorted_list>(*list), nullptr);
}

TEST(tree, walks_in_key_order_and_leaves_a_refused_entry_with_the_caller) {
    const auto tree = make<zq_dtree>(compare_unsigned);
    for (const int key : {5, -1, 3})
        ASSERT_TRUE(tree->insert(make<zq_data_uint>(key), make<zq_data_string>(std::to_string(key))));
    owned<Object> key = make<zq_data_uint>(3);
    owned<Object> value = make<Object>();
    EXPECT_FALSE(tree->insert(std::move(key), std::move(value)));
    ASSERT_TRUE(key && value);

    EXPECT_EQ(tree->prev_key(nullptr).value->to_text(), "-1");
    tree->set_compare_keys(compare_signed);
    EXPECT_EQ(tree->prev_key(key.get()).value->to_text(), "-1");
    EXPECT_TRUE(tree->del(*key));
    EXPECT_EQ(tree->get(*key), nullptr);
    EXPECT_EQ(tree->next_key(key.get()).value->to_text(), "5");
}

// Anything quadratic or recursive would not survive these sizes.
TEST(tree, takes_a_million_sorted_keys) {
    const auto tree = make<zq_stree>(compare_unsigned);
    for (std::uint32_t key = 0; key < million; ++key)
        ASSERT_TRUE(tree->insert(make<zq_data_uint>(key), nullptr));
    EXPECT_TRUE(tree->del(*make<zq_data_uint>(million / 2)));
    EXPECT_EQ(tree->count(), million - 1);
}

TEST(list, a_million_items_pass_through_a_store_and_a_queue) {
    const test::running_core core;
    const auto queue = make<zq_queue>();
    for (std::uint32_t item = 0; item < million; ++item)
        queue->enqueue(make<zq_data_uint>(item));
    const auto loaded = stored_and_loaded<zq_clist>(*queue);
    ASSERT_EQ(loaded->count(), million);
    for (std::uint32_t item = 0; item < million; ++item)
        ASSERT_EQ(compare_unsigned(*queue->dequeue(), *loaded->get(item)), 0);
    EXPECT_EQ(queue->dequeue(), nullptr);
}

} // namespace
} // namespace zq
