/*
 * Checks the two pages for Java class files: the tree of headers, whose folds are opened by
 * counting lines, and the disassembled image. The tests write a compiled sample or bytes put
 * together by class_builder to a.class, pick a page and then move by keys. The cursor stays on a
 * fold that has been opened, so each unfold counts from the one before it, and a fold opened above
 * a later target would shift the counts.
 */
#include "support/app/scenario.h"
#include "support/formats/java_samples.h"

namespace zq::test {
namespace {

struct java_class : testing::Test {
    void open(const byte_vector& bytes, std::string_view page) {
        zq.dir.write("a.class", bytes);
        zq.start({"a.class"}).select_mode(page);
    }

    // Opens the fold that many lines below the cursor.
    void unfold(int lines_down) { zq.press(key_down, lines_down).press(key_enter); }

    // A field line, as the page pads it.
    testing::AssertionResult shows_field(std::string description, std::string_view value) const {
        // Pads the description with blanks up to the column of the value; a description longer
        // than 50 characters would be cut.
        constexpr std::size_t value_column = 50;
        description.resize(value_column, ' ');
        return zq.shows(description.append(value));
    }

    // Higher and wider than a common terminal, so that several open folds stay visible together.
    scenario zq{{120, 60}};
};

// The lines of the folded page.
constexpr int constant_pool_line = 4;
constexpr int access_flags_line = 5;
constexpr int interfaces_line = 9;
constexpr int methods_line = 13;
// From a method's title to its attributes.
constexpr int member_lines = 5;

TEST_F(java_class, unfolds_down_to_the_tables_inside_a_methods_code) {
    open(compiled_class("Shape"), "java/headers");
    EXPECT_TRUE(shows_field("major version", "0034"));
    EXPECT_TRUE(zq.lacks("entry"));

    unfold(interfaces_line);
    EXPECT_TRUE(zq.shows("[+] interface entry [00000001]: java/lang/Cloneable"));
    // Closes the interfaces again, so that the methods are still 13 - 9 = 4 lines further down.
    zq.press(key_enter);

    unfold(methods_line - interfaces_line);
    unfold(4); // run()
    unfold(member_lines);
    unfold(1); // Code
    EXPECT_TRUE(shows_field("code length", "00000010"));
    unfold(7);
    unfold(1);
    EXPECT_TRUE(zq.shows("[-] exception table entry [00000000]:"));
    EXPECT_TRUE(shows_field("handler pc", "0009"));

    unfold(6); // the attributes of the code
    unfold(1);
    EXPECT_TRUE(zq.shows("[-] attribute entry [00000000]: LineNumberTable"));
    unfold(4);
    unfold(2);
    EXPECT_TRUE(shows_field("line number", "0013"));
}

TEST_F(java_class, edits_big_endian_fields_and_shows_the_pool_safely) {
    class_builder builder;
    // A long constant, tag 5 with its high and low halves, takes two indexes of the pool. The
    // empty constant after it fills the second, which is why the text becomes entry 7 and no entry
    // 6 is listed.
    builder.add_constant('\x05' + class_builder::u32(1) + class_builder::u32(2));
    builder.add_constant("");
    builder.add_utf8("a\x1b[2J\n");
    open(builder.bytes(), "java/headers");

    zq.press(key_down, access_flags_line).press(key_f4).type("0410").press(key_f2);
    // The access flags follow the pool directly, so the two typed bytes must come right after the
    // last constant, high byte first.
    EXPECT_TRUE(zq.dir.read("a.class").find("[2J\n\x04\x10") != std::string::npos);

    zq.press(key_f4).press(key_ctrl_pgup);
    unfold(interfaces_line);
    EXPECT_TRUE(zq.shows("<none>"));
    zq.press(key_ctrl_pgup);
    unfold(constant_pool_line);
    unfold(5);
    EXPECT_TRUE(shows_field("tag", "05 long"));
    EXPECT_TRUE(shows_field("low bytes", "00000002"));
    EXPECT_TRUE(zq.lacks("entry [00000006]"));
    // Control characters in a constant are shown as escapes; a raw one here would clear the
    // terminal.
    EXPECT_TRUE(zq.shows("constant pool entry [00000007]: a\\e[2J\\n"));
}

TEST_F(java_class, an_interface_has_nothing_to_explore_and_its_analysis_ends_at_once) {
    class_builder builder;
    // A method without a Code attribute gives the analyser no place to start, hence 0 operations.
    builder.add_method(builder.add_utf8("run"), builder.add_utf8("()V"), {}); // abstract: without code
    open(builder.bytes(), "java/image");
    EXPECT_TRUE(zq.logged("analyser finished after 0 ops."));
}

TEST_F(java_class, lists_only_the_entries_that_are_there_however_deep_attributes_nest) {
    class_builder builder;
    std::string nest = builder.code_attribute("\xb1");
    for (int depth = 0; depth < 1000; ++depth)
        nest = builder.code_attribute("\xb1", {nest});
    // Claims 65535 entries but brings the four bytes of a single one, so only entry 0 may be
    // listed.
    const std::string lying_table = class_builder::u16(0xffff) + class_builder::u32(7);
    // The name index 0xffff is outside the pool, so the title falls back to a question mark.
    builder.add_method(0xffff, 0, {builder.attribute("LineNumberTable", lying_table), nest});
    open(builder.bytes(), "java/headers");

    unfold(methods_line);
    unfold(1);
    EXPECT_TRUE(zq.shows("method entry [00000000]: ?"));
    unfold(member_lines);
    unfold(1);
    unfold(4);
    EXPECT_TRUE(zq.shows("line number table entry [00000000]:"));
    EXPECT_TRUE(zq.lacks("line number table entry [00000001]:"));
    // From the line number table, one line down is its only entry and two lines down is the
    // outermost of the nested Code attributes.
    unfold(2);
    unfold(9);
    EXPECT_TRUE(zq.shows("[+] attribute entry [00000000]: Code"));
}

TEST_F(java_class, keeps_its_labels_and_names_its_constants_after_a_restart) {
    open(compiled_class("Shape"), "java/image");
    EXPECT_TRUE(zq.logged("JAVA: loading image (starting analyser)..."));
    EXPECT_TRUE(zq.shows("; public abstract class Shape extends java/lang/Object"));
    EXPECT_TRUE(zq.shows("<init>_"));
    zq.press(key_f8).type("run").press(key_enter);
    EXPECT_TRUE(zq.shows("<test> @"));
    zq.press('n').type("start\n").press(key_alt_q);
    EXPECT_TRUE(zq.lacks("trace"));
    // Quitting keeps the analysis and the new label. The second start then shows both without the
    // analyser having run.
    zq.quit();

    zq.start({"a.class"}).select_mode("java/image");
    EXPECT_FALSE(zq.logged("analyser finished"));
    EXPECT_TRUE(zq.shows("start:"));
    EXPECT_TRUE(zq.shows(R"(ldc             <"a \"b\"\n\\@n\e[2J">)"));
    EXPECT_TRUE(zq.shows("putfield        <int count>"));
}

} // namespace
} // namespace zq::test
