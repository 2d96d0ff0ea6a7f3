/*
 * Writes registry values to an object stream, reads them back, and words a palette entry for
 * display. Each load takes its fields in the order and sizes in which the matching store put them,
 * as encodings without names have nothing else to go by. Loads do not check in between: after an
 * error the stream gives zeros and empty values, and its error is returned at the end.
 */
#include "core/settings/registry_data.h"

#include "core/store/object_stream.h"

namespace zq {

int zq_registry_data_dword::load(zq_object_stream& stream) {
    value = static_cast<std::int32_t>(stream.get_int_hex(dword_field, "dword"));
    return stream.get_error();
}

void zq_registry_data_dword::store(zq_object_stream& stream) const {
    stream.put_int_hex(static_cast<std::uint32_t>(value), dword_field, "dword");
}

int zq_registry_data_raw::load(zq_object_stream& stream) {
    // The size has to be read first, as the bytes themselves do not carry it.
    value = stream.get_binary_alloc(stream.get_int_dec(dword_field, "size"));
    return stream.get_error();
}

void zq_registry_data_raw::store(zq_object_stream& stream) const {
    stream.put_int_dec(value.size(), dword_field, "size");
    stream.put_binary(value);
}

int zq_registry_data_string::load(zq_object_stream& stream) {
    value = stream.get_string("string");
    return stream.get_error();
}

void zq_registry_data_string::store(zq_object_stream& stream) const {
    stream.put_string(value, "string");
}

std::string palette_entry::value_text() const {
    if (is_transparent(foreground_of(value)))
        return is_transparent(background_of(value)) ? "transparent" : "fgtrans";
    return is_transparent(background_of(value)) ? "bgtrans" : "normal";
}

// A transparent half is shown in a colour that leaves the word readable.
std::optional<color_pair> palette_entry::value_color() const {
    color foreground = foreground_of(value);
    color background = background_of(value);
    if (is_transparent(background)) {
        background = color::black;
        if (foreground == color::black)
            foreground = color::light_grey;
    }
    if (is_transparent(foreground))
        foreground = background == color::light_grey ? color::black : color::light_grey;
    return make_color_pair(foreground, background);
}

int palette_entry::load(zq_object_stream& stream) {
    // Kept so that storing the entry again writes the same number back.
    reserved_ = stream.get_int_hex(dword_field);
    value = stream.get_int_hex(dword_field);
    return stream.get_error();
}

void palette_entry::store(zq_object_stream& stream) const {
    stream.put_int_hex(reserved_, dword_field);
    stream.put_int_hex(value, dword_field);
}

} // namespace zq
