#include "core/containers/list.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "support/ui/running_ui.h"
#include "ui/widgets/form.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::ElementsAre;

constexpr history_id names = history_id::label_name;

struct histories : testing::Test, test::running_ui {
    static std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < history_size(names); ++i)
            all.push_back(history_entry(names, i).text());
        return all;
    }

    void reload() {
        done_hist();
        init_hist();
        file->seek(0);
        load_histories(*stream);
    }

    owned<zq_mem_file> file = make<zq_mem_file>();
    owned<zq_object_stream_bin> stream = make<zq_object_stream_bin>(*file);
};

TEST_F(histories, the_newest_forty_different_texts_are_kept) {
    for (const char* text : {"a", "A", "", "b", "a"})
        add_history_entry(names, text);
    EXPECT_THAT(texts(), ElementsAre("a", "b", "A"));
    for (int i = 0; i < 38; ++i)
        add_history_entry(names, std::to_string(i));
    EXPECT_EQ(texts().size(), 40U);
    EXPECT_EQ(texts().back(), "b");
}

TEST_F(histories, a_stored_entry_restores_the_whole_form_as_it_was_first_added) {
    auto& form = show<zq_group>({0, 2, 40, 5}, view_option::selectable);
    auto& field = form.add<zq_strinputfield>(bounds{0, 0, 30, 1}, 10, names);
    form.add<zq_hexinputfield>(bounds{0, 1, 30, 1}, 10).attach(field);
    auto& boxes = add_checkboxes(form, {0, 2, 30, 1}, {"option"});
    const std::string bytes("a\0b", 3);
    field.set_text(bytes);
    boxes.set_mask(1);
    add_history_entry(names, "summary", &form);
    field.set_text("");
    boxes.set_mask(0);
    add_history_entry(names, "summary", &form);

    store_histories(*stream);
    reload();
    press({key_down, key_enter});
    EXPECT_EQ(field.text(), bytes);
    EXPECT_TRUE(boxes.is_checked(0));
}

TEST_F(histories, the_chooser_picks_and_deletes_entries) {
    for (const char* text : {"three", "two", "one"})
        add_history_entry(names, text);
    auto& field = show<zq_strinputfield>({0, 2, 30, 1}, 10, names);
    EXPECT_TRUE(term.row(2).ends_with("↓"));
    press({key_down, key_down, key_del, key_enter, '!'});
    EXPECT_EQ(field.text(), "three!");
    EXPECT_THAT(texts(), ElementsAre("one", "three"));

    press({key_down, key_del, key_del, key_del, key_enter, key_down, '?'});
    EXPECT_EQ(field.text(), "three!?");
    EXPECT_TRUE(texts().empty());
}

TEST_F(histories, foreign_ids_and_objects_in_a_stream_are_left_out) {
    const auto mixed = make<zq_clist>();
    mixed->append(make<zq_data_string>("no entry"));
    mixed->append(make<zq_history_entry>("entry"));
    stream->put_int_dec(0xffffffff, dword_field);
    stream->put_int_hex(zq_clist::class_id, dword_field);
    stream->put_object(mixed.get());
    stream->put_int_hex(to_underlying(history_id::file_name), dword_field);
    stream->put_object(mixed->get(0));
    stream->put_int_hex(to_underlying(names), dword_field);
    stream->put_object(mixed.get());

    reload();
    EXPECT_TRUE(stream->failed());
    add_history_entry(names, "entry");
    EXPECT_THAT(texts(), ElementsAre("entry"));
    EXPECT_TRUE(add_history_entry(history_id::file_name, "still works"));
}

} // namespace
} // namespace zq
