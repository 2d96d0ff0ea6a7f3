/*
 * Checks the text made for Java method signatures, access flags and constants, above all that
 * malformed input still gives readable text. The first test passes descriptors in directly, the
 * second fills a constant pool through class_builder, parses it and asks for one index after
 * another.
 */
#include "formats/java/java_text.h"

#include "core/streams/memory_file.h"
#include "support/formats/java_samples.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(java_text, spells_signatures_also_of_broken_descriptors) {
    const std::pair<const char*, const char*> cases[]{
        {"([Ljava/lang/String;)V", "public static void Foo::main(String[])"},
        {"(BCDFIJSZ)[[I", "public static int[][] Foo::main(byte, char, double, float, int, long, short, boolean)"},
        {"(X\n)La/B", "public static B Foo::main(X, \\n)"},
        {"(La/B)", "public static ? Foo::main(B)"},
        {"([)[", "public static ?[] Foo::main(?[])"},
        {"(I", "public static main"},
        {"I)V", "public static main"},
        {"", "public static main"},
    };
    // 0x0009 is public and static. Without both parentheses only flags and name are shown; with
    // them, a missing type becomes a question mark.
    for (const auto& [descriptor, text] : cases)
        EXPECT_EQ(java_method_signature_text("pkg/Foo", {"main", descriptor}, 0x0009), text);

    // All 16 bits are set but seven words come out, each followed by a blank.
    EXPECT_EQ(java_access_flags_text(0xffff), "public private protected static final native abstract ");
    // In full, 60000 dimensions would take 120000 characters of brackets, so the text has to be
    // cut at the limit.
    const std::string deep = '(' + std::string(60000, '[') + "I)V";
    EXPECT_EQ(java_method_signature_text("Foo", {"main", deep}, 0).size(), max_java_text);
}

TEST(java_text, shows_each_kind_of_constant_and_a_question_mark_for_a_bad_index) {
    class_builder builder;
    const auto u16 = class_builder::u16;
    const auto u32 = class_builder::u32;
    const auto add = [&](char tag, const std::string& rest) { return builder.add_constant(tag + rest); };
    // Adds the name, the descriptor, the pair of both under tag 12 and then the reference itself.
    // Its class is the super class, which is why Object appears in the texts.
    const auto reference = [&](char tag, const char* name, const char* descriptor) {
        const std::string name_index = u16(builder.add_utf8(name));
        return add(tag, u16(builder.super_class) + u16(add(12, name_index + u16(builder.add_utf8(descriptor)))));
    };
    // The pool is filled while this list is evaluated. Braces guarantee the order from left to
    // right, which the empty constant needs to get the index right behind the long.
    const std::pair<std::uint16_t, std::string> cases[]{
        {add(3, u32(5)), "<0x5>"},
        {add(4, u32(0x3f800000)), "<1.000000>"},
        {add(5, u32(1) + u32(2)), "<long>"},
        {builder.add_constant(""), "<?>"}, // the second half of the long
        {builder.super_class, "<Object>"},
        {add(8, u16(builder.add_utf8("a\"b\n\\\xc3\xa4"))), "<\"a\\\"b\\n\\\\\xc3\xa4\">"},
        {add(8, u16(builder.add_utf8(std::string(300, 'x')))), "<\"" + std::string(255, 'x') + "\">"},
        {reference(9, "count", "I"), "<int count>"},
        {reference(10, "<init>", "(I)V"), "<void Object::Object(int)>"},
        {reference(11, "a\tb", "()Lc\\d;"), "<c\\\\d Object::a\\tb()>"},
        {builder.add_utf8("text"), "<?>"},
        {add(7, u16(0xffff)), "<?>"},
        {add(8, u16(builder.super_class)), "<\"?\">"},
        {add(9, u16(0) + u16(1)), "<? ?>"},
        {0, "<?>"},
        {0xffff, "<?>"},
    };
    // Parsed only now, when all constants are in the builder.
    const class_file parsed = read_class_file(*make<zq_mem_file>(builder.bytes())).value().parsed;
    for (const auto& [index, text] : cases)
        EXPECT_EQ(java_constant_text(parsed, index), text) << index;
}

} // namespace
} // namespace zq::test
