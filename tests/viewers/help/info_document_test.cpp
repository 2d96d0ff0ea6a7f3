/*
 * Feeds info documents, some written here, some jumbled at random and some from installed manuals,
 * to the functions that cut out a node, tell the encoding and list the parts of a split manual.
 * marked_up folds a node's text and its references into one string, so that a table row can show
 * both. reachable_nodes follows the references from Top on; this uncovers dead ones and, compared
 * with a manual's tag table, nodes that no reference leads to.
 */
#include "viewers/help/info_document.h"

#include "support/tools.h"
#include "viewers/help/builtin_help.h"
#include "viewers/help/manual_characters.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace zq {
namespace {

// The shown text with each reference as [label>file|node].
std::string marked_up(const info_node& node) {
    std::string text = node.text;
    // Goes from the last reference to the first, and closes each before opening it: an insertion
    // moves only the text behind it, so the offsets still to be used stay right.
    for (auto each = node.references.rbegin(); each != node.references.rend(); ++each) {
        text.insert(each->offset + each->length, '>' + each->file + '|' + each->node + ']');
        text.insert(each->offset, "[");
    }
    return text;
}

std::string marked_up(const std::string& body) {
    return marked_up(find_info_node("\x1f\nFile: f,  Node: N,  Up: Top\n" + body, "N").value());
}

// The nodes that references within the document lead to, from "Top" on.
std::set<std::string> reachable_nodes(std::string_view document, info_encoding encoding = info_encoding::cells) {
    std::set<std::string> seen;
    // A list of names still to visit takes the place of recursion; the loop ends when it is empty.
    for (std::vector<std::string> open{"Top"}; !open.empty();) {
        const std::string name = std::move(open.back());
        open.pop_back();
        // Nodes usually refer back to each other, so without this check the walk would go round in
        // circles.
        if (!seen.insert(name).second)
            continue;
        const auto node = find_info_node(document, name, encoding);
        EXPECT_TRUE(node) << name;
        // A reference with a file leads to another manual and is not followed. A node that was not
        // found counts as empty, so the walk goes on after the failure is noted.
        for (const info_reference& reference : node.value_or(info_node{}).references)
            if (reference.file.empty())
                open.push_back(reference.node);
    }
    return seen;
}

TEST(info_document, references_show_only_their_label) {
    // A line break in a label stays in the text, while the node's name gets one space for it. If
    // the hidden name held line breaks, one follows the label, as in "label\n x". A file without a
    // node, as in "(sed).", leads to its Top.
    const std::pair<const char*, const char*> cases[] = {
        {"See *Note Block operations::.", "See [Block operations>|Block operations]."},
        {"* Menu:\n\n* About::  text\r\n", "* Menu:\n\n[About>|About]  text"},
        {"*note label: Some node, more", "[label>|Some node] more"},
        {"*NOTE two\n  lines::", "[two\n  lines>|two lines]"},
        {"*note label:\nA\nB. x", "[label>|A B]\n x"},
        {"* gzip: (gzip.info)Invoking.", "[gzip>gzip.info|Invoking]"},
        {"* sed: (sed).", "[sed>sed|Top]"},
        {"*note (ed)Intro::", "[(ed)Intro>ed|Intro]"},
    };
    for (const auto& [body, shown] : cases)
        EXPECT_EQ(marked_up(body), shown);
}

TEST(info_document, what_is_no_reference_stays_as_text) {
    // Each of these falls short of a reference: "*note x: y" lacks the mark that ends the node's
    // name, "*note x:y." the space after the colon, and the star in "a * b::" does not begin its
    // line.
    for (const char* body : {"*", "*note", "*note x", "*note x:", "*note x:y.", "*note x: y", "*note x: (y.",
                             "*note ::", "a * b::", "* x:\ty."})
        EXPECT_EQ(marked_up(body), body);
}

TEST(info_document, only_a_complete_header_with_the_exact_name_makes_a_node) {
    // Before has no separator ahead of it and Cut no line end behind it. "Top level" comes earlier
    // than Top and must not match it, and the header of Top is found in spite of its form feed and
    // carriage returns.
    const std::string document =
        "Node: Before\n\x1f\nNode: Top level\none\n\x1f\f\r\nNode: Top\r\ntwo\n\x1f\nNode: Cut";
    EXPECT_EQ(find_info_node(document, "Top").value().text, "two");
    for (const char* name : {"Before", "Cut", "top", ""})
        EXPECT_FALSE(find_info_node(document, name)) << name;

    // As in the directory of all manuals.
    EXPECT_EQ(find_info_node("\x1f\nFile: dir\tNode: Top\tThis is the top\nmenu", "Top").value().text, "menu");
}

TEST(info_document, a_utf8_document_shows_as_cells_and_its_references_still_lead_to_their_nodes) {
    const std::string document = "\x1f\nFile: u.info,  Node: Top\n\n* The ‘s’ Command::  “quoted”\n"
                                 "• Not a menu:: entry\n*note Go…: The ‘s’ Command. x\xe9\n"
                                 "\x1f\nFile: u.info,  Node: The ‘s’ Command\n\nbody – here\n";
    const info_node top = find_info_node(document, "Top", info_encoding::utf8).value();
    // Text and references are both in cells: curly quotes become plain ones, the ellipsis three
    // dots, and the lone byte \xe9, which is no valid UTF-8, a question mark.
    EXPECT_EQ(marked_up(top), "\n[The 's' Command>|The 's' Command]  \"quoted\"\n* Not a menu:: entry\n"
                              "[Go...>|The 's' Command] x?");
    // The reference already carries the converted name, so the lookup must convert the header's
    // name too before it compares.
    EXPECT_EQ(find_info_node(document, top.references.at(0).node, info_encoding::utf8).value().text, "\nbody - here");

    // Another code page stays as it is.
    EXPECT_FALSE(find_info_node(document, "The 's' Command"));
    EXPECT_EQ(find_info_node(document, "The ‘s’ Command").value().text, "\nbody – here");
}

TEST(info_document, only_the_local_variables_at_the_end_tell_utf8) {
    // The literal is split behind \x7f because a hex escape would take in the 1 that follows.
    const std::string tag_table = "\x1f\nTag Table:\nNode: Top\x7f"
                                  "1\n\x1f\nEnd Tag Table\n\n";
    // The coding is matched without regard to case, and a suffix such as "-unix" is allowed. A
    // coding line inside a node is plain text and tells nothing.
    const std::pair<std::string, info_encoding> cases[] = {
        {tag_table + "\x1f\nLocal Variables:\ncoding: utf-8\nEnd:\n", info_encoding::utf8},
        {"\x1f\r\nLocal Variables:\r\nmode: info\r\ncoding: UTF-8-unix\r\nEnd:\r\n", info_encoding::utf8},
        {tag_table + "\x1f\nLocal Variables:\ncoding: iso-8859-15\nEnd:\n", info_encoding::cells},
        {"\x1f\nLocal Variables:\ncoding: utf-16\nEnd:\n", info_encoding::cells},
        {"\x1f\nNode: Top\ncoding: utf-8\n", info_encoding::cells},
        {tag_table, info_encoding::cells},
    };
    for (const auto& [document, encoding] : cases)
        EXPECT_EQ(find_info_encoding(document), encoding) << document;
}

TEST(info_document, the_parts_of_a_split_document_are_listed_in_order_up_to_a_bound) {
    constexpr std::size_t many = 256;
    const std::string_view split =
        "pre\n\x1f\r\nIndirect:\r\na.info-1: 1180\r\nodd: name-2: 3\nno colon\n: 4\nlast: 5\n\x1f\nTag Table:\n";
    // A name runs up to the last colon, so "odd: name-2: 3" names "odd: name-2". Lines without a
    // colon or without a name are skipped, and the next separator ends the list.
    EXPECT_EQ(find_info_parts(split, many), (std::vector<std::string>{"a.info-1", "odd: name-2", "last"}));
    EXPECT_EQ(find_info_parts(split, 2), (std::vector<std::string>{"a.info-1", "odd: name-2"}));
    for (const char* document : {"", "Indirect:\na: 1\n", "\x1f\nNode: Top\nIndirect:\na: 1\n", "\x1f\nIndirect:"})
        EXPECT_TRUE(find_info_parts(document, many).empty()) << document;
}

TEST(info_document, jumbled_syntax_gives_references_that_lie_in_the_text) {
    // The last piece is a character of three bytes cut after two.
    const char* const parts[] = {"*note", "* ", "*", ":", "::", " ", "\n",      "\r\n",
                                 "(",     ")",  ".", ",", "x",  "…", "\xe2\x80"};
    // With this seed the generator gives the same numbers in each run and on each platform, so a
    // failure can be repeated.
    std::mt19937 random(1);
    for (const info_encoding encoding : {info_encoding::cells, info_encoding::utf8}) {
        for (int round = 0; round < 2000; ++round) {
            std::string document = "\x1f\nNode: N\n";
            for (int i = 0; i < 30; ++i)
                document += parts[random() % std::size(parts)];
            const info_node node = find_info_node(document, "N", encoding).value();
            for (const info_reference& reference : node.references)
                ASSERT_LE(reference.offset + reference.length, node.text.size()) << document;
        }
    }
}

TEST(info_document, every_node_of_a_real_manual_can_be_reached) {
    for (const char* path : {"/usr/share/info/gzip.info.gz", "/usr/share/info/grep.info.gz"}) {
        const std::string manual = test::run_tool({"zcat", path});
        const info_encoding encoding = find_info_encoding(manual);
        EXPECT_EQ(encoding, info_encoding::utf8) << path;
        // A tag line holds the name between "Node: " and \x7f. It is converted as the lookup
        // converts names, or the two sets could not be equal.
        std::set<std::string> in_tag_table;
        for (const std::string& line : test::split_lines(manual))
            if (line.starts_with("Node: "))
                in_tag_table.insert(utf8_document_to_cp437(line.substr(6, line.find('\x7f') - 6)));
        EXPECT_EQ(reachable_nodes(manual, encoding), in_tag_table) << path;
    }
}

TEST(builtin_help, has_no_dead_reference_and_fits_its_window) {
    const std::set<std::string> nodes = reachable_nodes(builtin_help);
    // A node added to the help needs a reference that leads to it, and a higher count here.
    EXPECT_EQ(nodes.size(), 13U);
    for (const std::string& name : nodes)
        for (const std::string& line : test::split_lines(find_info_node(builtin_help, name).value().text)) {
            EXPECT_LE(line.size(), 66U) << line;
            // The parser hides the marks of a reference it recognizes, so one left in the text was
            // written wrongly.
            EXPECT_EQ(line.find("*Note"), std::string::npos) << line;
        }
}

} // namespace
} // namespace zq
