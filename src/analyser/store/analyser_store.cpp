// Writing an analysis to an object stream.

#include "analyser/analyser.h"
#include "analyser/store/stored_address.h"
#include "analyser/store/stored_layout.h"
#include "core/containers/list.h"
#include "core/containers/tree.h"

#include <algorithm>

namespace zq {
namespace {

using namespace stored_analysis;

void put_empty_object(zq_object_stream& stream, object_id_t id, field_name name) {
    stream.put_plain_object(id, name, [] {});
}

void put_count(zq_object_stream& stream, std::size_t count, field_name name = {}) {
    stream.put_int_dec(static_cast<std::uint32_t>(count), dword_field, name);
}

// A list is stored from its last item to its first.
template <class Items, class PutFields>
void put_list(zq_object_stream& stream, field_name name, const Items& items, object_id_t item_id,
              PutFields put_fields) {
    stream.put_plain_object(zq_clist::class_id, name, [&] {
        stream.put_int_hex(no_object_id, dword_field); // its compare function
        put_count(stream, items.size(), "item_count");
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            stream.put_plain_object(item_id, "item", [&] { put_fields(*item); });
    });
}

void put_queue(zq_object_stream& stream, const analysis_state& state) {
    std::deque<AddressQueueItem> queue = state.addr_queue;
    for (const Address at : state.suggested)
        queue.push_back({at, at});
    put_list(stream, "addr_queue", queue, queue_item_id, [&](const AddressQueueItem& item) {
        put_address(stream, item.addr, "addr");
        put_address(stream, item.func, "func");
    });
}

void put_xrefs(zq_object_stream& stream, const xref_map& xrefs) {
    if (xrefs.empty()) {
        stream.put_object(nullptr, "xrefs");
        return;
    }
    stream.put_plain_object(zq_stree::class_id, "xrefs", [&] {
        stream.put_int_hex(compare_objects_id, dword_field);
        put_count(stream, xrefs.size());
        for (const auto& xref : xrefs) {
            put_address(stream, xref.first);
            stream.put_plain_object(xref_id, {},
                                    [&] { stream.put_int_hex(to_underlying(xref.second), byte_field, "type"); });
        }
    });
}

void put_comments(zq_object_stream& stream, const CommentList& comments) {
    if (comments.empty())
        stream.put_object(nullptr, "comments");
    else
        put_list(stream, "comments", comments, zq_data_string::class_id,
                 [&](const std::string& line) { stream.put_string(line); });
}

void put_type(zq_object_stream& stream, const LocationType& type) {
    stream.put_int_dec(to_underlying(type.kind), byte_field, "type");
    if (type.kind == type_kind::code || type.has_length())
        stream.put_int_dec(type.subtype, byte_field, "type");
    if (type.has_length())
        stream.put_int_dec(std::min(type.length, greatest_length), byte_field, "length");
}

void store_locations(zq_object_stream& stream, const location_table& locations) {
    stream.put_info("locations");
    put_count(stream, locations.size(), "location_count");
    for (const Location* location = locations.next(invalid_addr); location; location = locations.next(location->addr)) {
        put_address(stream, location->addr, "addr");
        put_xrefs(stream, location->xrefs);
        put_comments(stream, location->comments);
        put_type(stream, location->type);
        put_address(stream, location->function ? location->function->addr : invalid_addr, "func");
        stream.put_int_hex(to_underlying(location->flags), dword_field, "flags");
    }
}

void store_symbols(zq_object_stream& stream, const symbol_table& symbols) {
    stream.put_info("symbols");
    put_count(stream, symbols.size(), "symbol_count");
    for (const Symbol* symbol : symbols.by_name()) {
        put_address(stream, symbol->location->addr, "addr");
        stream.put_string(symbol->name, "name");
        stream.put_int_hex(to_underlying(symbol->kind), byte_field, "type");
    }
}

} // namespace

void Analyser::store(zq_object_stream& stream) const {
    if (stores_validarea())
        stream.put_object(&validarea_, "validarea");
    put_address(stream, state_.sweep.addr, "addr");
    put_queue(stream, state_);
    stream.put_int_dec(state_.ops_parsed, dword_field, "ops_parsed");
    stream.put_bool(active_, "active");
    put_address(stream, state_.sweep.next_explored, "next_explored");
    put_address(stream, state_.sweep.first_explored, "first_explored");
    put_address(stream, state_.sweep.last_explored, "last_explored");
    stream.put_int_hex(to_underlying(state_.mode), dword_field, "mode");
    stream.put_object(&state_.explored, "explored");
    stream.put_object(&state_.initialized, "initialized");
    store_locations(stream, state_.locations);
    store_symbols(stream, state_.symbols);

    stream.put_object(analy_disasm_.get(), "analy_disasm");
    stream.put_object(disasm_ && disasm_->object_id() != no_object_id ? disasm_.get() : nullptr, "disasm");
    put_empty_object(stream, code_analyser_id, "code");
    put_empty_object(stream, data_analyser_id, "data");
    stream.put_int_dec(threshold, dword_field, "location_threshold");
    stream.put_int_dec(threshold, dword_field, "symbol_threshold");
    put_count(stream, max_opcode_length_, "max_opcode_length");
    if (state_.cur_func)
        put_address(stream, state_.cur_func->addr, "cur_func");
    else
        stream.put_object(nullptr, "cur_func");
}

} // namespace zq
