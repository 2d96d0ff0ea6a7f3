/*
 * Decodes the binary image of the built-in registry with a small reader of its own and compares
 * the result with the settings expected. The decoder walks the image once from front to back: the
 * registry id, the table of types, then the tree of nodes, which it flattens into a map from path
 * to a line of text. The expected map is built from literals and from the palette table. Both
 * sides are plain strings, so a mismatch prints readably, and malformed bytes end the test with an
 * exception.
 */
#include "core/format.h"
#include "core/settings/palette_tables.h"
#include "support/running_core.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace zq {
namespace {

// Reads the binary encoding on its own terms: an object is its four-letter id and then its fields, a number is four
// bytes with the most significant first, and a text ends with a NUL.
class image_reader {
public:
    // Keeps a view and copies nothing, so the image must outlive the reader.
    explicit image_reader(byte_span image) : rest_(image) {}

    bool at_end() const { return rest_.empty(); }

    // Each byte pushes the earlier ones up by eight bits: 00 00 01 00 gives 256.
    std::uint32_t number() {
        std::uint32_t value = 0;
        for (const std::uint8_t byte : take(sizeof value))
            value = value << bits_per_byte | byte;
        return value;
    }

    std::string text() {
        // The NUL is looked for before anything is taken, so a text without one throws instead of
        // swallowing the fields behind it.
        const auto end = std::ranges::find(rest_, 0);
        if (end == rest_.end())
            throw std::runtime_error("a text runs past the end");
        std::string value(text_of(take(end - rest_.begin())));
        // Steps over the NUL, which is not part of the value; the next field starts right behind
        // it, without padding.
        take(1);
        return value;
    }

    // Throws unless the next object is of that class.
    void expect(std::string_view id) {
        const std::string found(text_of(take(id.size())));
        if (found != id)
            throw std::runtime_error("expected " + escape(id) + " but found " + escape(found));
    }

private:
    // Ids contain control bytes, so messages show them in hex: "REG\1" becomes 52454701. The cast
    // keeps a char above 7f from being sign-extended to eight digits.
    static std::string escape(std::string_view id) {
        std::string digits;
        for (const char c : id)
            fmt_append(digits, "%02x", static_cast<std::uint8_t>(c));
        return digits;
    }

    // The only place that moves forward in the image. The size is checked first because asking a
    // span for more than it holds is undefined.
    byte_span take(std::size_t size) {
        if (rest_.size() < size)
            throw std::runtime_error("the image ends early");
        const byte_span taken = rest_.first(size);
        rest_ = rest_.subspan(size);
        return taken;
    }

    // The part not yet read; it shrinks from the front only.
    byte_span rest_;
};

// The lengths are given because some ids contain a NUL: built from the pointer alone, this one
// would end after three characters.
constexpr std::string_view registry_id{"REG\0", 4};
constexpr std::string_view node_id{"REG\1", 4};
constexpr std::string_view directory_id{"REG\2", 4};
constexpr std::string_view dword_id{"REG\3", 4};
constexpr std::string_view string_id{"REG\5", 4};
constexpr std::string_view type_id{"REG\x10", 4};
constexpr std::string_view palette_id{"PAL\0", 4};
constexpr std::string_view tree_id{"DAT\x10", 4};
constexpr std::string_view name_id{"STR\0", 4};
constexpr std::string_view by_name{"STR\x10", 4};

// The node types of the image, as its table of types numbers them.
enum node_type : std::uint32_t { directory = 1, symlink = 2, dword = 3, string = 4, palette = 0x100 };

// Every value below the root as "type value", by its path; types as "number creator".
struct decoded_registry {
    // For example "dword" maps to "3 52454722": the number in decimal, the creator as eight hex
    // digits.
    std::map<std::string, std::string> types;
    std::map<std::string, std::string> values;
};

// Calls `read_value(name)` for each entry of a tree of names, which must come in byte order.
template <class ReadValue> void read_tree(image_reader& in, ReadValue read_value) {
    // A tree is its id, the id of its ordering, a count, and then a name and a value per entry.
    // The callback must consume exactly the value, since the next name starts where it stops.
    in.expect(tree_id);
    in.expect(by_name);
    // Starting from the empty string, the strict comparison refuses an empty first name as well as
    // duplicates and names out of order. std::string compares chars as unsigned bytes, so this is
    // byte order.
    std::string previous;
    for (std::uint32_t left = in.number(); left > 0; --left) {
        in.expect(name_id);
        std::string name = in.text();
        EXPECT_LT(previous, name);
        read_value(name);
        // Moved only after the callback has used the name, which would otherwise be empty when the
        // path is built.
        previous = std::move(name);
    }
}

// Reads one node and, through read_tree, everything below it. The root has the empty path, so its
// children become "/config" and "/palette". A directory adds no value itself; its children do,
// under longer paths.
void read_node(image_reader& in, const std::string& path, decoded_registry& registry) {
    in.expect(node_id);
    const std::uint32_t type = in.number();
    const auto value = [&](const char* format, auto... fields) {
        registry.values[path] = fmt_string(format, fields...);
    };
    switch (type) {
    case directory:
        in.expect(directory_id);
        read_tree(in, [&](const std::string& name) { read_node(in, path + '/' + name, registry); });
        return;
    case symlink: in.expect(string_id); return value("symlink %s", in.text());
    case dword: in.expect(dword_id); return value("dword %d", in.number());
    case string: in.expect(string_id); return value("string %s", in.text());
    case palette: {
        in.expect(palette_id);
        // Read in a statement of its own because this field comes first in the image. With both
        // reads as arguments of one call, their order would be unspecified and the two could trade
        // places.
        const std::uint32_t reserved = in.number();
        return value("palette %04x %u", in.number(), reserved);
    }
    default: throw std::runtime_error(fmt_string("unexpected type %u at %s", type, path));
    }
}

decoded_registry decode(byte_span image) {
    image_reader in(image);
    decoded_registry registry;
    in.expect(registry_id);
    read_tree(in, [&](const std::string& name) {
        in.expect(type_id);
        // Taken before the call for the same reason: the number precedes the creator in the image.
        const std::uint32_t number = in.number();
        registry.types[name] = fmt_string("%u %08x", number, in.number());
    });
    read_node(in, "", registry);
    // Bytes left behind the root would mean that the image holds more than was decoded.
    EXPECT_TRUE(in.at_end());
    return registry;
}

// The defaults as the settings table gives them.
decoded_registry expected_registry() {
    // The creators are class ids in hex: 52454721 is "REG" and the byte 21. The number 256 of
    // "palette" is the 0x100 of node_type.
    decoded_registry registry{
        .types = {{"subdir", "1 00000000"},
                  {"symlink", "2 52454721"},
                  {"dword", "3 52454722"},
                  {"string", "4 52454723"},
                  {"raw", "5 52454724"},
                  {"palette", "256 50414c10"}},
        .values = {{"/config/editor/EOF", "string <EOF>"},
                   {"/config/editor/EOL", "string ."},
                   {"/config/editor/auto indent", "dword 1"},
                   {"/config/editor/tab size", "dword 5"},
                   {"/config/misc/config format", "dword 2"},
                   {"/config/misc/statusline", "string %a %L %t %d"},
                   {"/config/misc/vfs display format", "string type,name:20+,|,desc,|,bsize,|,perm,|,rmtime"}},
    };
    // These schemes are links to a sibling, so the target is a bare name. The first pair spells
    // out its type and the other braces take it over.
    for (const auto& [name, target] : {std::pair{"desktop", "black"},
                                       {"dialog", "gray"},
                                       {"help", "cyan"},
                                       {"keyline", "black"},
                                       {"menu", "gray2"},
                                       {"special", "cyan"},
                                       {"window", "blue"}})
        registry.values[fmt_string("/palette/generic/%s", name)] = fmt_string("symlink %s", target);
    // Colours are found by the position of the scheme in its row. A role without a colour in a
    // scheme gets no key at all, which is why the schemes differ in size.
    for (const palette_class_row& row : palette_class_table)
        for (std::size_t scheme = 0; scheme < row.schemes.size(); ++scheme)
            for (const palette_role& role : row.roles)
                if (const auto colors = role.colors[scheme])
                    registry.values[fmt_string("/palette/%s/%s/%s", row.name, row.schemes[scheme], role.name)] =
                        fmt_string("palette %04x 0", *colors);
    return registry;
}

TEST(default_registry, its_image_holds_the_settings_table_and_nothing_else) {
    const test::running_core core;
    const decoded_registry decoded = decode(test::registry_image());
    const decoded_registry expected = expected_registry();
    EXPECT_EQ(decoded.types, expected.types);
    EXPECT_EQ(decoded.values, expected.values);

    // The number of entries in each scheme, as the table of schemes counts them.
    const std::pair<std::string_view, std::size_t> schemes[] = {
        {"generic/black/", 26}, {"generic/blue/", 27}, {"generic/cyan/", 26},     {"generic/gray/", 27},
        {"generic/gray2/", 27}, {"tags/default/", 9},  {"syntax/c/default/", 11}, {"analyser/default/", 6},
    };
    // The palette values compared above were expected from palette_class_table, so an entry lost
    // from that table would go unnoticed there. These counts are written out by hand and show it.
    for (const auto& [scheme, count] : schemes) {
        // The slash at the end of each scheme keeps "generic/gray/" from counting the keys of
        // "generic/gray2/" too.
        const std::string prefix = "/palette/" + std::string(scheme);
        EXPECT_EQ(
            std::ranges::count_if(decoded.values, [&](const auto& entry) { return entry.first.starts_with(prefix); }),
            count)
            << scheme;
    }
}

} // namespace
} // namespace zq
