// Reading an analysis back. A state file is loaded just for lying beside a binary, so nothing in it is trusted: no
// count is acted on before its records have been read, and every id, kind and length is checked.

#include "analyser/analyser.h"
#include "analyser/store/stored_address.h"
#include "analyser/store/stored_layout.h"
#include "core/containers/list.h"
#include "core/containers/tree.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zq {
namespace {

using namespace stored_analysis;

class analysis_reader {
public:
    analysis_reader(zq_object_stream& stream, analysis_state& state)
        : stream_(stream), addresses_(stream), state_(state) {}

    address_reader& addresses() { return addresses_; }

    template <class GetFields> void get_object(object_id_t wanted, field_name name, GetFields get_fields) {
        stream_.get_plain_object(name, [&](object_id_t id) {
            if (require(id == wanted))
                get_fields();
        });
    }

    void get_area(Area& area, field_name name) {
        get_object(Area::class_id, name, [&] { require(area.load(stream_) == 0); });
        addresses_.expect_kind(area.kind());
    }

    void get_queue() {
        get_list("addr_queue", queue_item_id, [&] {
            const Address at = addresses_.get_valid("addr");
            state_.addr_queue.push_front({at, addresses_.get("func")});
        });
    }

    void load_locations() {
        std::vector<std::pair<Location*, Address>> functions;
        repeat("location_count", [&] {
            const Address at = addresses_.get_valid("addr");
            if (!require(!stream_.failed() && !state_.locations.find(at)))
                return;
            Location& location = state_.locations.find_or_create(at);
            get_xrefs(location.xrefs);
            get_comments(location.comments);
            location.type = get_type();
            if (const Address function = addresses_.get("func"); function.is_valid())
                functions.emplace_back(&location, function);
            location.flags = get_flags();
        });
        for (const auto& [location, function] : functions)
            location->function = state_.locations.find(function);
    }

    void load_symbols() {
        repeat("symbol_count", [&] {
            const Address at = addresses_.get_valid("addr");
            const std::string name = stream_.get_string("name");
            const LabelKind kind = get_enum(LabelKind::data);
            if (!stream_.failed())
                state_.symbols.bind(state_.locations.find_or_create(at), name, kind);
        });
    }

private:
    bool require(bool condition) {
        if (!condition && !stream_.failed())
            stream_.fail();
        return condition;
    }

    template <class GetRecord> void repeat(field_name count_name, GetRecord get_record) {
        for (std::uint32_t left = stream_.get_int_dec(dword_field, count_name); left > 0 && !stream_.failed(); --left)
            get_record();
    }

    // A stored null is an empty container.
    template <class GetEntry>
    void get_container(object_id_t wanted, field_name name, field_name count_name, GetEntry get_entry) {
        stream_.get_plain_object(name, [&](object_id_t id) {
            if (id != no_object_id && require(id == wanted)) {
                stream_.get_int_hex(dword_field); // its compare function
                repeat(count_name, get_entry);
            }
        });
    }

    // The items come from the last to the first.
    template <class GetFields> void get_list(field_name name, object_id_t item_id, GetFields get_fields) {
        get_container(zq_clist::class_id, name, "item_count", [&] { get_object(item_id, "item", get_fields); });
    }

    template <class Enum> Enum get_enum(Enum last) {
        const std::uint32_t value = stream_.get_int_hex(byte_field, "type");
        return require(value <= to_underlying(last)) ? static_cast<Enum>(value) : Enum{};
    }

    void get_xrefs(xref_map& xrefs) {
        get_container(zq_stree::class_id, "xrefs", {}, [&] {
            const Address from = addresses_.get_valid();
            get_object(xref_id, {}, [&] { xrefs.emplace_hint(xrefs.end(), from, get_enum(XrefKind::icall)); });
        });
    }

    void get_comments(CommentList& comments) {
        get_list("comments", zq_data_string::class_id, [&] { comments.push_back(stream_.get_string()); });
        std::ranges::reverse(comments);
    }

    LocationType get_type() {
        LocationType type{get_enum(type_kind::array)};
        if (type.kind == type_kind::code || type.has_length())
            type.subtype = static_cast<std::uint8_t>(stream_.get_int_dec(byte_field, "type"));
        if (!type.has_length())
            return type;

        const std::uint32_t length = stream_.get_int_dec(byte_field, "length");
        const bool is_string = type.kind == type_kind::array && type.subtype == to_underlying(array_subtype::string);
        require(is_string || (type.kind != type_kind::array && length > 0));
        // A length of 0 is what one byte kept of a multiple of 256.
        type.length = length == 0 || length > greatest_length ? greatest_length : static_cast<std::uint16_t>(length);
        return type;
    }

    location_flag get_flags() {
        constexpr std::uint32_t known = to_underlying(location_flag::function_set | location_flag::flow_break);
        const std::uint32_t flags = stream_.get_int_hex(dword_field, "flags");
        require((flags & ~known) == 0);
        return static_cast<location_flag>(flags & known);
    }

    zq_object_stream& stream_;
    address_reader addresses_;
    analysis_state& state_;
};

object_id_t id_of(const owned<AnalyDisassembler>& adapter) {
    return adapter ? adapter->object_id() : no_object_id;
}

} // namespace

int Analyser::load(zq_object_stream& stream) {
    analysis_reader reader(stream, state_);
    address_reader& addresses = reader.addresses();

    if (stores_validarea())
        reader.get_area(validarea_, "validarea");
    state_.sweep.addr = addresses.get("addr");
    reader.get_queue();
    state_.ops_parsed = stream.get_int_dec(dword_field, "ops_parsed");
    set_active(stream.get_bool("active"));
    state_.sweep.next_explored = addresses.get("next_explored");
    state_.sweep.first_explored = addresses.get("first_explored");
    state_.sweep.last_explored = addresses.get("last_explored");
    state_.mode = static_cast<listing_option>(stream.get_int_hex(dword_field, "mode"));
    reader.get_area(state_.explored, "explored");
    reader.get_area(state_.initialized, "initialized");
    reader.load_locations();
    reader.load_symbols();

    analy_disasm_ = stream.get_optional_object_as<AnalyDisassembler>("analy_disasm");
    disasm_ = stream.get_optional_object_as<Disassembler>("disasm");
    reader.get_object(code_analyser_id, "code", [] {});
    reader.get_object(data_analyser_id, "data", [] {});
    for (const field_name unused : {"location_threshold", "symbol_threshold", "max_opcode_length"})
        stream.get_int_dec(dword_field, unused);
    const Address cur_func = addresses.get("cur_func");

    kind_ = addresses.kind();
    if (!stream.failed())
        state_.cur_func = find_or_create_location(cur_func);
    return stream.get_error();
}

// The adapter and the disassembler stay the live ones: they fit the file, and have their callbacks.
bool Analyser::adopt(Analyser& stored) {
    if (stored.object_id() != object_id() || id_of(stored.analy_disasm_) != id_of(analy_disasm_) ||
        (stored.kind_ != kind_ && stored.kind_ != address_kind::invalid))
        return false;

    state_ = std::exchange(stored.state_, {});
    decoded_.clear();
    guesses_.clear();
    if (stores_validarea())
        validarea_ = std::move(stored.validarea_);
    set_active(stored.active_ && disasm_);
    stored.set_active(false);
    dirty_ = false;
    restore_long_strings();
    return true;
}

void Analyser::restore_long_strings() {
    for (Location* location = next_location(invalid_addr); location; location = next_location(location->addr)) {
        if (location->type.kind != type_kind::array || location->type.length != greatest_length)
            continue;
        if (const auto string = string_at(location->addr, max_string_length);
            string && string->length > greatest_length)
            set_array_type(location->addr, array_subtype::string, string->length);
    }
}

} // namespace zq
