#pragma once
// What the user can do in an analyser's viewer: the commands, their keys and the local menu.

#include "ui/commands.h"
#include "ui/menus/context_menu.h"

namespace zq {

class zq_aviewer;

constexpr msg_id cmd_analyser_assemble = command_id(0x1f5);
constexpr msg_id cmd_analyser_function_start = command_id(0x1f6);
constexpr msg_id cmd_analyser_previous_label = command_id(0x1f7);
constexpr msg_id cmd_analyser_continue = command_id(0x1f8);
constexpr msg_id cmd_analyser_comments = command_id(0x1f9);
constexpr msg_id cmd_analyser_name = command_id(0x1fa);
constexpr msg_id cmd_analyser_xrefs = command_id(0x1fb);
constexpr msg_id cmd_analyser_follow_pointer = command_id(0x1fc);
constexpr msg_id cmd_analyser_pause = command_id(0x1fe);
constexpr msg_id cmd_analyser_delete_location = command_id(0x1ff);
constexpr msg_id cmd_analyser_call_chain = command_id(0x200);
constexpr msg_id cmd_analyser_write_listing = command_id(0x201);
constexpr msg_id cmd_analyser_data_string = command_id(0x202);
constexpr msg_id cmd_analyser_information = command_id(0x203);
constexpr msg_id cmd_analyser_symbols = command_id(0x204);
constexpr msg_id cmd_analyser_export = command_id(0x205);
constexpr msg_id cmd_analyser_trace_registers = command_id(0x226);

owned<zq_context_menu> make_analyser_menu();

// msg_empty for a key that has no command where the cursor stands.
msg_id analyser_command_for(const zq_aviewer& viewer, key_code key);

// Runs the command on the cursor's address; false when it is none of these.
bool run_analyser_command(zq_aviewer& viewer, msg_id command);

} // namespace zq
