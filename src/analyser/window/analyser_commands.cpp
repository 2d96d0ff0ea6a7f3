#include "analyser/window/analyser_commands.h"

#include "analyser/window/analyser_viewer.h"
#include "analyser/window/annotation_dialogs.h"
#include "analyser/window/call_chain.h"
#include "analyser/window/export_dialogs.h"
#include "analyser/window/information_dialog.h"
#include "analyser/window/place_text.h"
#include "analyser/window/symbol_list.h"
#include "analyser/window/trace_dialog.h"
#include "analyser/window/xref_dialog.h"
#include "core/byte_order.h"
#include "ui/message_box.h"
#include "viewers/binary/assemble_dialog.h"

#include <algorithm>

namespace zq {
namespace {

constexpr menu_row control_menu[]{
    {"~Information...", cmd_analyser_information}, menu_separator, {"~Save state", cmd_save_state},
    {"~Export to file...", cmd_analyser_export},   menu_separator, {"~Continue at address", cmd_analyser_continue, "c"},
    {"~Pause / resume", cmd_analyser_pause, "p"},
};

constexpr menu_row jump_menu[]{
    {"~Symbol list", cmd_analyser_symbols, "F8"},
    {"~Function start", cmd_analyser_function_start, "Ctrl-F", key_ctrl_f},
    {"Prev ~label", cmd_analyser_previous_label, "Ctrl-L", key_ctrl_l},
    {"Follow ~ptr", cmd_analyser_follow_pointer, "f"},
};

constexpr menu_row location_menu[]{
    {"~Name address (label)...", cmd_analyser_name, "n"},
    {"Edit co~mments", cmd_analyser_comments, "#"},
    {"Show ~xrefs", cmd_analyser_xrefs, "x"},
    {"~Delete location", cmd_analyser_delete_location, "Del"},
    {"~Callchain", cmd_analyser_call_chain, "Ctrl-T", key_ctrl_t},
};

constexpr menu_row data_menu[]{
    {"Data ~string", cmd_analyser_data_string, "s"},
};

struct key_binding {
    key_code key;
    msg_id command;
    bool only_on_link = false; // on an edit tag the key is a hexadecimal digit
};

constexpr key_binding key_bindings[]{
    {'#', cmd_analyser_comments},
    {'c', cmd_analyser_continue, true},
    {'f', cmd_analyser_follow_pointer, true},
    {'n', cmd_analyser_name},
    {'p', cmd_analyser_pause},
    {'s', cmd_analyser_data_string},
    {'x', cmd_analyser_xrefs},
    {key_del, cmd_analyser_delete_location},
    {key_ctrl_d, cmd_analyser_delete_location},
    {key_ctrl_f, cmd_analyser_function_start},
    {key_ctrl_l, cmd_analyser_previous_label},
    {key_ctrl_o, cmd_analyser_write_listing},
};

void assemble(zq_aviewer& viewer, Address at) {
    const Analyser& analyser = viewer.analyser();
    const owned<Assembler> assembler = analyser.create_assembler();
    if (!assembler) {
        information_box("no assembler available.");
        return;
    }
    assembler->set_symbol_resolver([&](std::string_view name) { return viewer.parse_address_text(name); });
    const auto [text, size] = analyser.disassembly_text_with_labels(at);
    assemble_dialog(viewer, viewer.cursor(), analyser.cpu_address_of(at), *assembler, analyser.disasm(), text, size);
}

void goto_function_start(zq_aviewer& viewer, Address at) {
    if (const Location* function = viewer.analyser().function_of(at))
        viewer.goto_address(function->addr);
    else
        error_box("Address %s doesn't belong to a function.", padded_text(at));
}

void goto_previous_label(zq_aviewer& viewer, Address at) {
    if (const Symbol* label = viewer.analyser().label_at_or_before(at))
        viewer.goto_address(label->location->addr);
    else
        error_box("Address %s doesn't belong to a symbol.", padded_text(at));
}

void continue_analysis(zq_aviewer& viewer, Address at) {
    viewer.analyser().continue_at(at);
    viewer.analysis_changed();
}

void follow_pointer(zq_aviewer& viewer, Address at) {
    byte_vector pointer(at.byte_size());
    const bool complete = viewer.analyser().read_bytes(at, pointer) == pointer.size();
    const Address target = viewer.analyser().make_address(read_int64_in_order(pointer, byte_order::little_endian));
    if (!complete || !viewer.goto_address(target))
        error_box("Follow: address %s is invalid!", padded_text(target));
}

void delete_location(zq_aviewer& viewer, Address at) {
    if (!confirmation_box("Forget about address' %s bindings?\n(name, comments, xrefs, etc.)", padded_text(at)))
        return;
    viewer.analyser().delete_location(at);
    viewer.analysis_changed();
}

void make_data_string(zq_aviewer& viewer, Address at) {
    if (!can_create_symbol(viewer.analyser(), at))
        return;
    viewer.analyser().make_data_string(at);
    viewer.analysis_changed();
}

struct command_row {
    msg_id command;
    void (*run)(zq_aviewer&, Address);
};

constexpr command_row commands[]{
    {cmd_analyser_assemble, assemble},
    {cmd_analyser_function_start, goto_function_start},
    {cmd_analyser_previous_label, goto_previous_label},
    {cmd_analyser_continue, continue_analysis},
    {cmd_analyser_comments, edit_comments},
    {cmd_analyser_name, name_address},
    {cmd_analyser_xrefs, show_xrefs},
    {cmd_analyser_follow_pointer, follow_pointer},
    {cmd_analyser_pause, [](zq_aviewer& viewer, Address) { viewer.toggle_pause(); }},
    {cmd_analyser_delete_location, delete_location},
    {cmd_analyser_call_chain, show_call_chain},
    {cmd_analyser_write_listing, write_listing_dialog},
    {cmd_analyser_data_string, make_data_string},
    {cmd_analyser_information, [](zq_aviewer& viewer, Address) { show_information(viewer.analyser()); }},
    {cmd_analyser_symbols, show_symbols},
    {cmd_analyser_export, [](zq_aviewer& viewer, Address) { export_symbols_dialog(viewer); }},
    {cmd_analyser_trace_registers, [](zq_aviewer& viewer, Address at) { srt_trace(viewer.analyser(), at); }},
};

} // namespace

owned<zq_context_menu> make_analyser_menu() {
    auto menu = make<zq_context_menu>("~Analyser");
    menu->add_entry({"~Assemble...", cmd_analyser_assemble, "Ctrl-A", key_ctrl_a});
    menu->add_separator();
    menu->add_submenu(make<zq_context_menu>("~Control", control_menu));
    menu->add_submenu(make<zq_context_menu>("~Jump", jump_menu));
    menu->add_submenu(make<zq_context_menu>("~Location", location_menu));
    menu->add_submenu(make<zq_context_menu>("~Data", data_menu));
    menu->add_separator();
    menu->add_entry({"Symbol reg trace (exp!)", cmd_analyser_trace_registers, "Alt-Q", key_alt_q});
    return menu;
}

msg_id analyser_command_for(const zq_aviewer& viewer, key_code key) {
    const auto* binding = std::ranges::find(key_bindings, key, &key_binding::key);
    if (binding == std::end(key_bindings))
        return msg_empty;
    const std::optional<tag> field = viewer.cursor_tag();
    return !binding->only_on_link || (field && field->kind == tag_kind::link) ? binding->command : msg_empty;
}

bool run_analyser_command(zq_aviewer& viewer, msg_id command) {
    const auto* row = std::ranges::find(commands, command, &command_row::command);
    if (row == std::end(commands) || !viewer.current_address().is_valid())
        return false;
    row->run(viewer, viewer.current_address());
    return true;
}

} // namespace zq
