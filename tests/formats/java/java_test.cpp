/*
 * Checks the class file parser and the analyser on top of it, with javap as the reference where it
 * can serve as one. analysed_class carries bytes through file, parse and finished analysis, and
 * leaves the analyser empty when the parse fails, so a listing may only be asked for once `shared`
 * holds a value. Some tests compare compiled samples with javap or fixed texts, others build odd
 * classes with class_builder, and the last cuts and corrupts a sample at each byte position.
 */
#include "formats/java/java_shared.h"

#include "core/streams/memory_file.h"
#include "formats/java/java_analyser.h"
#include "support/analyser/flat_analyser.h"
#include "support/files.h"
#include "support/formats/java_samples.h"
#include "support/running_core.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using lines = std::vector<std::string>;
using testing::Contains;
using testing::HasSubstr;

// A class file, analysed to the end if it is recognised.
struct analysed_class {
    explicit analysed_class(byte_vector bytes) : file(make<zq_mem_file>(std::move(bytes))) {
        if (!shared)
            return;
        analyser = make<ClassAnalyser>(*shared, *file);
        analyser->set_options(listing_option::reading, listing_option::none);
        analyser->begin_analysis();
        finish_analysis(*analyser);
    }

    lines listing() const { return listing_of(*analyser, analyser->image_range().low, analyser->image_range().high); }

    // The order matters: `shared` is read from `file`, and the analyser built from both comes
    // last, so that it is destroyed first.
    owned<zq_mem_file> file;
    std::optional<zq_class_shared> shared = read_class_file(*file);
    owned<ClassAnalyser> analyser;
};

class class_file_test : public testing::Test {
protected:
    // -p adds the private members, without which javap would list fewer than the parser finds. The
    // directory is a named local so that it lives until the tool has run.
    static lines javap(const byte_vector& bytes, const std::string& option) {
        const scratch_dir dir;
        return split_lines(run_tool({"javap", "-p", option, dir.write("some.class", bytes)}));
    }

    running_core core;
};

TEST_F(class_file_test, has_the_constants_and_members_that_javap_lists) {
    const byte_vector bytes = compiled_class("Shape");
    // Takes the parsed part out of the temporary, whose file and analyser die at the end of this
    // statement.
    const class_file parsed = analysed_class(bytes).shared.value().parsed;
    // Indexed by the tag of the constant, from 1 for Utf8 to 12 for NameAndType. Tag 2 is not in
    // use, and 0 means no constant.
    constexpr const char* kind_names[]{"",           "Utf8",  "",       "Integer",  "Float",     "Long",
                                       "Double",     "Class", "String", "Fieldref", "Methodref", "InterfaceMethodref",
                                       "NameAndType"};
    lines ours;
    for (std::size_t i = 0; i < parsed.constant_pool.size(); ++i) {
        // Slot 0 and the slot behind each long or double have no kind, and javap leaves out their
        // numbers too.
        if (const constant_kind kind = parsed.constant_pool[i].kind; kind != constant_kind::none)
            ours.push_back(fmt_string("#%d %s", i, kind_names[static_cast<int>(kind)]));
    }
    // Fields go before methods because javap prints them in that order.
    for (const auto* members : {&parsed.fields, &parsed.methods}) {
        for (const class_member& member : members->items)
            ours.emplace_back(java_utf8_at(parsed, member.descriptor_index));
    }

    lines theirs;
    for (const std::string& line : javap(bytes, "-v")) {
        const lines words = split_words(line);
        // A pool line reads like `#7 = Class ...`, of which the index and the third word are kept.
        // A member's descriptor stands on a line of two words.
        if (words.size() > 2 && words[0][0] == '#' && words[1] == "=")
            theirs.push_back(words[0] + ' ' + words[2]);
        else if (words.size() == 2 && words[0] == "descriptor:")
            theirs.push_back(words[1]);
    }
    EXPECT_EQ(ours, theirs);
}

TEST_F(class_file_test, is_listed_with_the_instruction_boundaries_of_javap) {
    const byte_vector bytes = compiled_class("Bytecodes");
    const analysed_class subject(bytes);
    const auto& methods = subject.shared.value().methods;

    lines theirs;
    std::size_t started = 0;
    for (const std::string& line : javap(bytes, "-c")) {
        const lines words = split_words(line);
        // The comparison adds 0 or 1, so started - 1 is the index of the method whose code is
        // being read.
        started += words == lines{"Code:"};
        // Accepts `0: aload_0` but not a case line of a switch such as `1: 28`, whose second word
        // is a number.
        if (words.size() > 1 && std::isdigit(words[0][0]) && std::isalpha(words[1][0])) {
            // javap writes iload_w for a widened iload, which the listing names iload. ldc_w and
            // ldc2_w are instructions of their own and keep the ending.
            const bool wide = words[1].ends_with("_w") && !words[1].starts_with("ldc");
            // stoi stops at the colon: `12:` in a method whose code begins at 0x100 gives `10c`.
            theirs.push_back(fmt_string("%x %s", methods.at(started - 1).code_offset + std::stoi(words[0]),
                                        words[1].substr(0, words[1].size() - (wide ? 2 : 0))));
        }
    }
    // Each method must have had its Code: line, or the index used above would have slipped.
    ASSERT_EQ(started, methods.size());

    lines ours;
    for (const image_section& method : subject.shared->sections.sections()) {
        for (Address at = method.start; at < method.end();) {
            const auto [text, size] = subject.analyser->disassembly_text(at);
            ours.push_back(fmt_string("%y %s", at, split_words(text).at(0)));
            // The next address depends on the size just reported, so one wrong length shifts the
            // boundaries behind it and the lists differ.
            at = at.plus(static_cast<std::int64_t>(size));
        }
    }
    EXPECT_EQ(ours, theirs);
}

// Abstract and native methods still get an address to carry label and comments, but it maps back
// to no file offset and counts as neither initialised nor explored.
TEST_F(class_file_test, gives_every_method_a_label_and_only_bytecode_a_file_offset) {
    const analysed_class subject(compiled_class("Shape"));
    const Analyser& analyser = *subject.analyser;
    const std::tuple<const char*, const char*, bool> expected[]{
        {"<init>", "; void Shape::Shape(int)", true},
        {"area", "; public abstract double Shape::area()", false},
        {"paint", "; native void Shape::paint(int[][], boolean)", false},
        {"run", "; public void Shape::run()", true},
        {"run", "; private static float Shape::run(String)", true},
    };
    ASSERT_EQ(subject.shared->methods.size(), std::size(expected));
    auto method = subject.shared->methods.begin();
    for (const auto& [name, comment, has_code] : expected) {
        // The rows follow the order of the methods in the class, and the iterator moves on by one
        // with each row.
        const Address at = analyser.address_at_file_offset(method++->code_offset);
        ASSERT_TRUE(analyser.label_at(at)) << name;
        // The address in the name keeps the two overloads of run apart.
        EXPECT_EQ(analyser.label_at(at)->name, fmt_string("%s_%y", name, at));
        EXPECT_THAT(analyser.comments_at(at), Contains(comment));
        EXPECT_EQ(analyser.file_offset_of(at).has_value(), has_code);
        EXPECT_EQ(analyser.initialized().contains(at), has_code);
        EXPECT_EQ(analyser.explored().contains(at), has_code);
    }
    // The end of the constant pool belongs to no method, so it has no address.
    EXPECT_FALSE(analyser.address_at_file_offset(subject.shared->parsed.pool_end_offset).is_valid());
    EXPECT_THAT(subject.listing(),
                Contains(HasSubstr("; public abstract class Shape extends java/lang/Object implements "
                                   "java/lang/Runnable, java/lang/Cloneable  {")));
}

TEST_F(class_file_test, is_not_recognised_without_a_super_class_or_with_an_unknown_constant) {
    class_builder plain;
    EXPECT_THAT(analysed_class(plain.bytes()).listing(),
                Contains(HasSubstr("; public class a/B extends java/lang/Object {")));

    class_builder root;
    // Index 0 stands for no super class.
    root.super_class = 0;
    EXPECT_FALSE(analysed_class(root.bytes()).shared);

    // An unknown tag also means an unknown length, so nothing behind this constant could be found.
    plain.add_constant("\x10" + class_builder::u16(1));
    EXPECT_FALSE(analysed_class(plain.bytes()).shared);
}

TEST_F(class_file_test, keeps_bytecode_inside_its_attribute) {
    class_builder builder;
    const std::string limits = class_builder::u32(0);
    const std::uint16_t name = builder.add_utf8("f\n");
    // This method claims 0xffffffff bytes of code but holds two, and its section gets just those.
    // The second ends before the length field and gets 0. The third has a name index outside the
    // pool and shows as a question mark.
    builder.add_method(name, 0, {builder.attribute("Code", limits + class_builder::u32(0xffffffff) + "\x01\xb0")});
    builder.add_method(name, 0, {builder.attribute("Code", limits)});
    builder.add_method(0xffff, 0, {builder.code_attribute("\xb1")});

    const analysed_class subject(builder.bytes());
    std::vector<file_offset> sizes;
    for (const image_section& method : subject.shared.value().sections.sections())
        sizes.push_back(method.file_size);
    EXPECT_THAT(sizes, testing::ElementsAre(2, 0, 1));
    EXPECT_THAT(subject.listing(), Contains(HasSubstr("; public f\\n")));
    EXPECT_THAT(subject.listing(), Contains(HasSubstr("; public ?")));
}

TEST_F(class_file_test, survives_every_truncation_and_a_lie_in_every_byte) {
    const byte_vector whole = compiled_class("Shape");
    // The interface table begins here. A file cut at this point or later is still recognised, one
    // cut earlier is not.
    const file_offset names_end = analysed_class(whole).shared.value().parsed.interfaces.offset.value();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const byte_span start = byte_span(whole).first(at);
        EXPECT_EQ(analysed_class({start.begin(), start.end()}).shared.has_value(), at >= names_end) << at;

        byte_vector changed = whole;
        changed[at] = 0xff;
        // A changed byte need not spoil the file. If it is still accepted, no method may reach
        // past its end, and there must be a listing.
        if (const analysed_class subject(changed); subject.shared) {
            for (const image_section& method : subject.shared->sections.sections())
                ASSERT_LE(method.offset + method.file_size, whole.size()) << at;
            ASSERT_FALSE(subject.listing().empty()) << at;
        }
    }
}

} // namespace
} // namespace zq::test
