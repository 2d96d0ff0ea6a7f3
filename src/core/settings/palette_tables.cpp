/*
 * Holds the built-in colours as constant tables, one row of roles for each class. The default
 * registry is filled from them, one node per role and scheme, and load_palette() later uses the
 * same rows to find those nodes again and to place their colours. Two orders carry meaning: a
 * class is found by its number in palette_class_table, and a colour belongs to the scheme at the
 * same position in the class's list of schemes. The order of the roles within a table does not
 * matter, because each row carries its own index.
 */
#include "core/settings/palette_tables.h"

namespace zq {
namespace {

// Marks a role for which no node is written, so that load_palette() leaves it at missing_color. In
// generic, "text selected" has no colour in black and cyan, the first and third columns.
constexpr auto absent = std::nullopt;

// These are the columns of generic_roles, in order: "text shortcut" in gray2, at position 4, is
// 0x0408. Five names fill max_schemes; a sixth would need that constant raised, as the colours are
// indexed by the scheme's position. The links in the default registry name these schemes as their
// targets, so a renamed scheme has to be renamed there too.
constexpr std::string_view generic_schemes[] = {"black", "blue", "cyan", "gray", "gray2"};
// The slash makes two directory levels, so a comment's colour lies at
// palette/syntax/c/default/comment. load_palette() puts the name into a path as well and needs it
// in full, "c/default".
constexpr std::string_view syntax_schemes[] = {"c/default"};
// Shared by tags and analyser. With a single scheme just the first colour of a role is read; the
// four that the rows leave out are empty optionals.
constexpr std::string_view default_scheme[] = {"default"};

// Colours are written as they are stored: foreground, then background; 08 is transparent, 80 adds light.
// clang-format off
constexpr palette_role generic_roles[] = {
    //                                                                          black   blue    cyan    gray    gray2
    {generic_role::body,                      "body",                        {0x0700, 0x0301, 0x0003, 0x0007, 0x0007}},
    {generic_role::text_focused,              "text focused",                {0x0003, 0x8708, 0x0008, 0x8708, 0x0008}},
    {generic_role::text_unfocused,            "text unfocused",              {0x0008, 0x0008, 0x0008, 0x0008, 0x0008}},
    {generic_role::text_shortcut,             "text shortcut",               {0x0700, 0x8608, 0x8608, 0x8608, 0x0408}},
    {generic_role::text_shortcut_selected,    "text shortcut selected",      {0x8608, 0x8608, 0x8601, 0x8608, 0x0408}},
    {generic_role::text_selected,             "text selected",               {absent, 0x8701, absent, 0x8701, 0x0002}},
    {generic_role::text_disabled,             "text disabled",               {0x0703, 0x0700, 0x0700, 0x8008, 0x0700}},
    {generic_role::frame_focused,             "frame focused",               {0x0708, 0x8708, 0x8708, 0x8708, 0x0008}},
    {generic_role::frame_unfocused,           "frame unfocused",             {0x0708, 0x0708, 0x0008, 0x0008, 0x0008}},
    {generic_role::frame_move_resize,         "frame move-resize",           {0x8208, 0x8208, 0x8208, 0x8208, 0x8208}},
    {generic_role::frame_killer,              "frame killer",                {0x0208, 0x8208, 0x8208, 0x8208, 0x8208}},
    {generic_role::scrollbar,                 "scrollbar",                   {0x0007, 0x0103, 0x0301, 0x0301, 0x0008}},
    {generic_role::input_focused,             "input focused",               {0x8701, 0x8701, 0x8701, 0x8701, 0x8701}},
    {generic_role::input_unfocused,           "input unfocused",             {0x8701, 0x8701, 0x8701, 0x8701, 0x8701}},
    {generic_role::input_selected,            "input selected",              {0x8702, 0x0807, 0x8702, 0x8702, 0x8702}},
    {generic_role::input_clip_chars,          "input clip-chars",            {0x8201, 0x8201, 0x8201, 0x8201, 0x8201}},
    {generic_role::button_focused,            "button focused",              {0x8702, 0x8702, 0x8702, 0x8702, 0x8702}},
    {generic_role::button_unfocused,          "button unfocused",            {0x0002, 0x0002, 0x0002, 0x0002, 0x0002}},
    {generic_role::button_shadow,             "button shadow",               {0x0008, 0x0008, 0x0008, 0x0008, 0x0008}},
    {generic_role::button_shortcut,           "button shortcut",             {0x8608, 0x8608, 0x8608, 0x8608, 0x8608}},
    {generic_role::list_focused_selected,     "list focused & selected",     {0x8701, 0x8703, 0x8701, 0x8702, 0x8702}},
    {generic_role::list_focused_unselected,   "list focused & unselected",   {0x0700, 0x0301, 0x0003, 0x0003, 0x0003}},
    {generic_role::list_unfocused_selected,   "list unfocused & selected",   {0x8700, 0x0003, 0x8703, 0x8703, 0x8703}},
    {generic_role::list_unfocused_unselected, "list unfocused & unselected", {0x0700, 0x0301, 0x0003, 0x0003, 0x0003}},
    {generic_role::cluster_focused,           "cluster focused",             {0x8703, 0x8703, 0x8703, 0x8703, 0x8703}},
    {generic_role::cluster_unfocused,         "cluster unfocused",           {0x0003, 0x0003, 0x0003, 0x0003, 0x0003}},
    {generic_role::cluster_shortcut,          "cluster shortcut",            {0x8603, 0x8603, 0x8603, 0x8603, 0x8603}},
};

// The text is the key under which a colour is both written and looked up, so it has to pass
// is_valid_key_name(). After a renaming, a registry stored with the old name no longer supplies
// the role, which then shows missing_color. As an example of the notation, 0x8705 is foreground 7
// with light added, on background 5.
constexpr palette_role tags_roles[] = {
    {tags_role::edit_cursor_select,    "edit-tag cursor select",    {0x8705}},
    {tags_role::edit_cursor_edit,      "edit-tag cursor edit",      {0x8704}},
    {tags_role::edit_cursor_unfocused, "edit-tag cursor unfocused", {0x8708}},
    {tags_role::edit_selected,         "edit-tag selected",         {0x8007}},
    {tags_role::edit_modified,         "edit-tag modified",         {0x8408}},
    {tags_role::edit,                  "edit-tag",                  {0x0708}},
    {tags_role::sel_cursor_focused,    "sel-tag cursor focused",    {0x8703}},
    {tags_role::sel_cursor_unfocused,  "sel-tag cursor unfocused",  {0x0003}},
    {tags_role::sel,                   "sel-tag",                   {0x8708}},
};

// Needs a row for each enumerator: load_palette() sizes the palette by the number of rows and
// writes at the role's index. Here 11 rows give slots 0 to 10, and meta is 10; with a row less,
// that write would land past the end.
constexpr palette_role syntax_roles[] = {
    {syntax_role::whitespace,     "whitespace",     {0x8608}},
    {syntax_role::comment,        "comment",        {0x0708}},
    {syntax_role::identifier,     "identifier",     {0x8608}},
    {syntax_role::reserved,       "reserved",       {0x8708}},
    {syntax_role::integer_number, "integer number", {0x8508}},
    {syntax_role::float_number,   "float number",   {0x8108}},
    {syntax_role::string,         "string",         {0x8308}},
    {syntax_role::character,      "character",      {0x8308}},
    {syntax_role::symbol,         "symbol",         {0x8708}},
    {syntax_role::preprocess,     "preprocess",     {0x8208}},
    {syntax_role::meta,           "meta",           {0x8108}},
};

// A registry name need not match its enumerator: normal is stored as "default", at
// palette/analyser/default/default. The backgrounds here are all 08, transparent.
constexpr palette_role analyser_roles[] = {
    {analyser_role::normal,           "default",          {0x8208}},
    {analyser_role::label,            "label",            {0x8608}},
    {analyser_role::comment,          "comment",          {0x0708}},
    {analyser_role::string,           "string",           {0x8408}},
    {analyser_role::number,           "number",           {0x0308}},
    {analyser_role::symbol_character, "symbol-character", {0x8308}},
};
// clang-format on

} // namespace

// In the order of palette_class.
constexpr std::array<palette_class_row, palette_class_count> palette_class_table{{
    {"generic", generic_roles, generic_schemes},
    {"tags", tags_roles, default_scheme},
    {"syntax", syntax_roles, syntax_schemes},
    {"analyser", analyser_roles, default_scheme},
}};

} // namespace zq
