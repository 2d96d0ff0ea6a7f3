// The fillers run long after the page is made. They refer only to the group's record, and copy whatever else they need.

#include "formats/java/java_pages.h"

#include "formats/common/pages.h"
#include "formats/java/java_block.h"
#include "formats/java/java_fields.h"
#include "formats/java/java_text.h"

namespace zq {
namespace {

// The index is shown as eight hex digits and the name is escaped and cut to max_link_text:
// "method", 1 and "main" give "method entry [00000001]: main".
std::string entry_title(std::string_view what, std::size_t index, std::string_view name) {
    return fmt_string("%s entry [%08x]: %s", what, index, java_shown_name(name, max_link_text));
}

// The table and the base are captured by value, because both parameters are gone by the time the
// filler runs.
java_block::filler just_fields(field_table table, file_offset base) {
    return [=](java_block& block) { block.add_fields(table, base); };
}

// Reads the table's count, and moves past its entries.
void add_table(java_block& block, const entry_table& table, byte_reader& in) {
    // The count from the file may promise more entries than the data holds, so the list gets only
    // as many as fit.
    const std::uint16_t claimed = in.u16();
    // Taken behind the count, so entry i starts at first + i * entry_size: with first at 0x100 and
    // entries of 8 bytes, entry 2 is at 0x110. The filler keeps a reference to the table, which
    // therefore has to outlive the block.
    const file_offset first = in.position();
    block.add_list(table.title, in.count_that_fits(claimed, table.entry_size),
                   [&table, first](java_block& list, std::size_t i) {
                       list.add_fold(fmt_string("%s entry [%08x]:", table.title, i),
                                     just_fields(table.fields, first + i * table.entry_size));
                   });
    // Goes by the claimed count, not the listed one, since what follows the table is placed by
    // what the file declares.
    in.skip(claimed * table.entry_size);
}

// Declared ahead because the two functions call each other: a Code attribute has attributes of its
// own.
void add_attributes(java_block& block, const class_file& parsed, const counted_list<class_attribute>& attributes);

void java_attribute_lines(java_block& block, const class_file& parsed, const class_attribute& attribute) {
    block.add_fields(attribute_header_fields, attribute.offset);
    block.add_fields(attribute_fields(attribute.kind), attribute.offset);
    byte_reader body = attribute.body(block.file());
    if (const entry_table* table = attribute_table(attribute.kind)) {
        add_table(block, *table, body);
    } else if (attribute.kind == attribute_kind::code) {
        // Called only to move the body past the limits and the bytecode; the returned reader is
        // not needed here.
        read_bytecode(body);
        // Bytecode that fills the rest of the body leaves no exception table to show.
        if (body.at_end())
            return;
        // Must come before add_table, which reads the same count and so moves the position past
        // it.
        block.add_count("exception table length", body.position());
        add_table(block, exception_table, body);
        // The parser keeps only the headers of a method's own attributes, so the ones nested in
        // its code are read here, when the fold is filled.
        add_attributes(block, parsed, read_attributes(parsed, body));
    }
}

void add_attributes(java_block& block, const class_file& parsed, const counted_list<class_attribute>& attributes) {
    if (!attributes.offset)
        return;
    block.add_count("attributes count", *attributes.offset);
    // The items are copied into the filler, because the list of a Code attribute is a temporary
    // that ends with the call. The parsed class belongs to the group's record and can stay a
    // reference.
    block.add_list(
        "attributes", attributes.items.size(), [&parsed, items = attributes.items](java_block& list, std::size_t i) {
            // This refers into the outer filler's copy, so the inner filler takes the attribute by
            // value and does not depend on how long the outer one lives.
            const class_attribute& attribute = items[i];
            list.add_fold(entry_title("attribute", i, java_utf8_at(parsed, attribute.name_index)),
                          [&parsed, attribute](java_block& lines) { java_attribute_lines(lines, parsed, attribute); });
        });
}

void java_member_lines(java_block& block, const class_file& parsed, const class_member& member) {
    block.add_fields(member_fields, member.offset);
    add_attributes(block, parsed, member.attributes);
}

// `what` is "field" or "method".
void add_members(java_block& block, const class_file& parsed, const char* what,
                 const counted_list<class_member>& members) {
    if (!members.offset)
        return;
    block.add_count(fmt_string("%ss count", what), *members.offset);
    // Unlike in add_attributes, the list is captured by reference, so `members` must be part of
    // the group's record and never a temporary. Only `what` is a local pointer, and it is copied.
    block.add_list(fmt_string("%ss", what), members.items.size(), [&, what](java_block& list, std::size_t i) {
        const class_member& member = members.items[i];
        list.add_fold(entry_title(what, i, java_utf8_at(parsed, member.name_index)),
                      [&](java_block& lines) { java_member_lines(lines, parsed, member); });
    });
}

void add_constants(java_block& list, const class_file& parsed) {
    for (std::size_t index = 0; index < parsed.constant_pool.size(); ++index) {
        const class_constant& constant = parsed.constant_pool[index];
        // Placeholders have no bytes in the file. Skipping them leaves the other indexes as the
        // file uses them: behind a long at 5, the next title shows 7.
        if (constant.kind == constant_kind::none)
            continue;
        // Only utf8 constants have a text, so the titles of the other kinds end behind the colon.
        list.add_fold(entry_title("constant pool", index, constant.text), [&](java_block& lines) {
            lines.add_fields(constant_tag_fields, constant.offset);
            lines.add_fields(constant_fields(constant.kind), constant.offset);
        });
    }
}

void add_interfaces(java_block& block, const class_file& parsed) {
    const counted_list<std::uint16_t>& interfaces = parsed.interfaces;
    if (!interfaces.offset)
        return;
    block.add_count("interfaces count", *interfaces.offset);
    block.add_list("interfaces", interfaces.items.size(), [&](java_block& list, std::size_t i) {
        // The count fills the first word, hence i + 1: with the count at 0x200, interface 0 is at
        // 0x202.
        list.add_fold(entry_title("interface", i, java_class_name_at(parsed, interfaces.items[i])),
                      just_fields(interface_fields, *interfaces.offset + (i + 1) * word_field));
    });
}

void add_class(java_block& block, const class_file& parsed) {
    block.add_fields(class_header_fields, 0);
    block.add_fold("constant pool", [&](java_block& list) { add_constants(list, parsed); });
    // The constant pool has no fixed size, so these fields are placed by the offset at which the
    // parser left it.
    block.add_fields(class_identity_fields, parsed.pool_end_offset);
    add_interfaces(block, parsed);
    add_members(block, parsed, "field", parsed.fields);
    add_members(block, parsed, "method", parsed.methods);
    add_attributes(block, parsed, parsed.attributes);
}

} // namespace

// The group must hold its zq_class_shared before this is called, and the folds go on using that
// record whenever they are opened.
owned<zq_view> java_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const class_file& parsed = group.get_shared_data<zq_class_shared>().parsed;
    auto page = make_page(area, "java/headers", file, group, viewer_capability::edit);
    page->add_sub<java_block>([&](java_block& block) { add_class(block, parsed); });
    return page;
}

} // namespace zq
