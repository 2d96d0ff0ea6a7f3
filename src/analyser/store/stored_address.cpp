#include "analyser/store/stored_address.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

// A part of an address's binary form. The fields have no names.
struct stored_field {
    std::size_t first_byte = 0;
    std::size_t size = 0; // 0: no field
};

struct address_class {
    address_kind kind;
    object_id_t id;
    std::array<stored_field, 2> fields;
};

constexpr auto address_classes = std::to_array<address_class>({
    {address_kind::invalid, make_id("ADR\x00"), {}},
    {address_kind::flat32, make_id("ADR\x01"), {{{0, dword_field}}}},
    {address_kind::flat64, make_id("ADR\x02"), {{{0, dword_field}, {dword_field, dword_field}}}}, // low, high
    {address_kind::x86_flat32, make_id("ADR\x10"), {{{0, dword_field}}}},
    {address_kind::x86_1616, make_id("ADR\x11"), {{{word_field, word_field}, {0, word_field}}}}, // segment, offset
    {address_kind::x86_1632, make_id("ADR\x12"), {{{dword_field, word_field}, {0, dword_field}}}},
});

std::uint32_t cut_to_field(std::uint64_t value, const stored_field& field) {
    return field.size == word_field ? static_cast<std::uint16_t>(value) : static_cast<std::uint32_t>(value);
}

} // namespace

void put_address(zq_object_stream& stream, Address at, field_name name) {
    const address_class& stored = *std::ranges::find(address_classes, at.kind(), &address_class::kind);
    stream.put_plain_object(stored.id, name, [&] {
        for (const stored_field& field : stored.fields) {
            if (field.size != 0)
                stream.put_int_hex(cut_to_field(at.value() >> field.first_byte * bits_per_byte, field), field.size);
        }
    });
}

Address address_reader::get(field_name name) {
    Address at;
    stream_.get_plain_object(name, [&](object_id_t id) {
        const auto stored = std::ranges::find(address_classes, id, &address_class::id);
        if (stored == address_classes.end()) {
            if (id != no_object_id)
                stream_.fail();
            return;
        }
        std::uint64_t value = 0;
        for (const stored_field& field : stored->fields) {
            if (field.size != 0)
                value |= std::uint64_t{stream_.get_int_hex(field.size)} << field.first_byte * bits_per_byte;
        }
        at = {stored->kind, value};
    });
    expect_kind(at.kind());
    return at;
}

Address address_reader::get_valid(field_name name) {
    const Address at = get(name);
    if (!at.is_valid())
        stream_.fail();
    return at;
}

void address_reader::expect_kind(address_kind kind) {
    if (kind_ == address_kind::invalid)
        kind_ = kind;
    else if (kind != address_kind::invalid && kind != kind_)
        stream_.fail();
}

} // namespace zq
