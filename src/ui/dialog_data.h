#pragma once
// Moving all the values of a dialog to and from one plain record: the records below, one per widget in Tab order,
// without padding. Most dialogs are simpler to read widget by widget.

#include "core/bytes.h"
#include "ui/view.h"

#include <type_traits>

namespace zq {

#pragma pack(push, 4)

struct checkboxes_data {
    std::uint32_t mask = 0;
};

struct radioboxes_data {
    int selected = 0;
};

// An exported text is the field's own and has no NUL behind it. An attached field leaves its record alone.
struct inputfield_data {
    int length = 0;
    const char* text = nullptr;
};

struct color_block_data {
    int color = 0;
};

struct listbox_data {
    int top_entry = 0;
    int cursor_entry = 0;
};

// The text is the list's own and ends in a NUL. Leave it null for an import.
struct listpopup_data {
    int id = 0;
    const char* text = nullptr;
};

// Exported only; tree_root for an empty tree.
struct treeview_data {
    std::uint32_t selected_node = 0;
};

#pragma pack(pop)

// The record must have at least the view's data_size.
void export_data_to_buffer(const zq_view& view, mutable_byte_span record);
void import_data_from_buffer(zq_view& view, byte_span record);

// For the widgets' own export_data and import_data.
void put_record_int(zq_object_stream& stream, int value);
int get_record_int(zq_object_stream& stream);
void skip_record(zq_object_stream& stream, std::size_t size);

template <class Record> [[nodiscard]] Record export_record(const zq_view& view) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record{};
    export_data_to_buffer(view, {reinterpret_cast<std::uint8_t*>(&record), sizeof record});
    return record;
}

template <class Record> void import_record(zq_view& view, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    import_data_from_buffer(view, {reinterpret_cast<const std::uint8_t*>(&record), sizeof record});
}

} // namespace zq
