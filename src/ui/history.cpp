/*
 * Keeps one list of entries per history, found by subtracting the first id from the wanted one. An
 * entry is a text, optionally with the bytes that a form exported, which can be imported into the
 * form again. `init_hist` must run before anything is added or loaded, as it creates the lists.
 */
#include "ui/history.h"

#include "core/atom.h"
#include "core/containers/list.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "sys/terminal/code_page.h"
#include "ui/view.h"

#include <array>

namespace zq {
namespace {

constexpr object_id_t compare_entries_id = make_id("HIS\x01");
constexpr object_id_t first_list_id = to_underlying(history_id::goto_offset);
constexpr std::size_t list_count = to_underlying(history_id::expression) - first_list_id + 1;
constexpr std::size_t max_entries = 40;

// Each holds nothing but history entries.
std::array<owned<zq_clist>, list_count> lists;

int compare_entries(const Object& a, const Object& b) {
    // Only the texts count, so entries with different form data are still equal.
    return compare_as<zq_history_entry>(a, b, [](const auto& x, const auto& y) { return x.text().compare(y.text()); });
}

zq_clist* find_list(object_id_t id) {
    // An id below the first wraps round to a huge number, so this one test rejects ids on both
    // sides, `none` included.
    return id - first_list_id < list_count ? lists[id - first_list_id].get() : nullptr;
}

zq_clist* find_list(history_id history) {
    return find_list(to_underlying(history));
}

void replace_entries(zq_clist& list, zq_clist& loaded) {
    list.clear();
    // Takes entries from the front, so the newest survive the limit. Elements of another class are
    // dropped.
    while (loaded.count() > 0 && list.count() < max_entries) {
        owned<Object> element = loaded.remove(0);
        if (auto entry = take_as<zq_history_entry>(element))
            list.append(std::move(entry));
    }
}

} // namespace

void zq_history_entry::init(std::string_view text, const zq_view* form) {
    text_ = text;
    if (!form)
        return;
    const auto file = make<zq_mem_file>();
    // The stream is a temporary that is gone after this line, before the buffer is read.
    form->export_data(*make<zq_object_stream_bin>(*file));
    form_data_.assign(file->get_buf().begin(), file->get_buf().end());
}

bool zq_history_entry::restore_form(zq_view& form) const {
    if (form_data_.empty())
        return false;
    const auto file = make<zq_memmap_file>(byte_span(form_data_));
    form.import_data(*make<zq_object_stream_bin>(*file));
    return true;
}

int zq_history_entry::load(zq_object_stream& stream) {
    text_ = stream.get_string();
    // A size of 0 has no data after it, just as `store` writes it.
    if (const std::uint32_t size = stream.get_int_dec(dword_field))
        form_data_ = stream.get_binary_alloc(size);
    return stream.get_error();
}

void zq_history_entry::store(zq_object_stream& stream) const {
    stream.put_string(text_);
    stream.put_int_dec(static_cast<std::uint32_t>(form_data_.size()), dword_field);
    if (!form_data_.empty())
        stream.put_binary(form_data_);
}

std::size_t history_size(history_id history) {
    const zq_clist* list = find_list(history);
    return list ? list->count() : 0;
}

const zq_history_entry& history_entry(history_id history, std::size_t index) {
    // Nothing is checked here: the history must have a list and the index must be below
    // `history_size`.
    return *find_list(history)->get_as<zq_history_entry>(index);
}

std::string history_text(history_id history, std::size_t index) {
    const std::string& text = history_entry(history, index).text();
    return history == history_id::file_name ? utf8_to_typed(text) : text;
}

void delete_history_entry(history_id history, std::size_t index) {
    find_list(history)->del(index);
}

bool add_history_entry(history_id history, std::string_view text, const zq_view* form) {
    zq_clist* list = find_list(history);
    if (!list || text.empty())
        return false;
    auto entry = make<zq_history_entry>(text, form);
    if (const auto known = list->find(*entry))
        list->move(*known, 0);
    else
        list->prepend(std::move(entry));
    // Index 40 is the forty-first entry, the oldest one, which is there only after adding to a
    // full list.
    list->del(max_entries);
    return true;
}

void store_histories(zq_object_stream& stream) {
    stream.put_int_dec(list_count, dword_field);
    for (object_id_t id = first_list_id; id < first_list_id + list_count; ++id) {
        stream.put_int_hex(id, dword_field);
        stream.put_object(find_list(id));
    }
}

void load_histories(zq_object_stream& stream) {
    for (std::uint32_t left = stream.get_int_dec(dword_field); left > 0 && !stream.failed(); --left) {
        zq_clist* list = find_list(stream.get_int_hex(dword_field));
        // Read even when the id is unknown, so that the stream stands at the next id afterwards.
        owned<Object> object = stream.get_object();
        if (const auto loaded = take_as<zq_clist>(object); loaded && list)
            replace_entries(*list, *loaded);
    }
}

bool init_hist() {
    register_classes<zq_history_entry>();
    atom_register(compare_entries_id, &compare_entries);
    for (owned<zq_clist>& list : lists)
        list = make<zq_clist>(compare_entries);
    return true;
}

void done_hist() {
    // The entries go before their class is unregistered. From then on histories count as empty and
    // nothing can be added.
    lists = {};
    atom_unregister(compare_entries_id);
    unregister_classes<zq_history_entry>();
}

} // namespace zq
