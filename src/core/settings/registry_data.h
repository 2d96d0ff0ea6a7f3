/*
 * Gives registry values classes that can be stored, shown and edited through the common base
 * zq_registry_data. Editing goes through a registry_editor supplied by the caller: edit_dialog()
 * picks the dialog that fits the class and, except for raw bytes, hands it the value to change in
 * place. A class that overrides none of the display and editing methods cannot be edited and shows
 * as "<unknown>" without colours.
 */
#pragma once
// The values that registry nodes hold.

#include "core/bytes.h"
#include "core/color.h"
#include "core/object.h"

#include <optional>
#include <string>

namespace zq {

// The dialogs that edit values. Each changes its argument and answers true only if the user accepted a valid value.
class registry_editor {
public:
    virtual ~registry_editor() = default;
    virtual bool edit_dword(std::int32_t& value) = 0;
    virtual bool edit_string(std::string& value) = 0;
    // Takes no argument, so the bytes of a raw value are not within its reach.
    virtual bool edit_raw() = 0;
    virtual bool edit_palette_entry(color_pair& value) = 0;
};

class zq_registry_data : public Object {
public:
    // In bytes. The string class cuts its text to this; numbers need no cut, as the longest,
    // -2147483648, has 11 characters.
    static constexpr std::size_t max_value_text_length = 31;

    // Answers whether the user changed the value.
    virtual bool edit_dialog(registry_editor&) { return false; }
    virtual std::string value_text() const { return "<unknown>"; }
    // The colours to show value_text() in, where it has its own.
    virtual std::optional<color_pair> value_color() const { return std::nullopt; }
};

class zq_registry_data_dword : public zq_registry_data {
public:
    // Stored in front of the object's fields and looked up to find the class again, so a changed
    // id would no longer match existing files.
    static constexpr object_id_t class_id = make_id("REG\x03");

    void init(std::int32_t initial = 0) { value = initial; }

    bool edit_dialog(registry_editor& editor) override { return editor.edit_dword(value); }
    std::string value_text() const override { return std::to_string(value); }
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    // Signed, but stored by its bit pattern: -1 is stored as ffffffff in hexadecimal.
    std::int32_t value = 0;
};

class zq_registry_data_raw : public zq_registry_data {
public:
    static constexpr object_id_t class_id = make_id("REG\x04");

    // Copies the bytes, so the span need not outlive the call.
    void init(byte_span initial = {}) { value.assign(initial.begin(), initial.end()); }

    bool edit_dialog(registry_editor& editor) override { return editor.edit_raw(); }
    std::string value_text() const override { return "raw"; }
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    byte_vector value;
};

// Also the target of a symbolic link.
class zq_registry_data_string : public zq_registry_data {
public:
    static constexpr object_id_t class_id = make_id("REG\x05");

    void init(std::string_view initial = {}) { value = initial; }

    // A symbolic link node holds this class too, so editing its value changes where the link
    // leads.
    bool edit_dialog(registry_editor& editor) override { return editor.edit_string(value); }
    std::string value_text() const override { return value.substr(0, max_value_text_length); }
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    std::string value;
};

class palette_entry : public zq_registry_data {
public:
    static constexpr object_id_t class_id = make_id("PAL\x00");
    // Apart from class_id because the lookups differ: a class id leads to an object_builder for
    // loading, a creator id to a node_data_creator for new nodes.
    static constexpr object_id_t creator_id = make_id("PAL\x10");

    void init(color_pair initial = 0) { value = initial; }

    bool edit_dialog(registry_editor& editor) override { return editor.edit_palette_entry(value); }
    std::string value_text() const override;
    std::optional<color_pair> value_color() const override;
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    color_pair value = 0;

private:
    std::uint32_t reserved_ = 0; // stored, but without a meaning
};

} // namespace zq
