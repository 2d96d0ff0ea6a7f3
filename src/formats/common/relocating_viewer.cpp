/*
 * Adds a toggle for the simulated relocations to the analyser's viewer and leaves the other keys
 * to the base class.
 */
#include "formats/common/relocating_viewer.h"

namespace zq {

key_label zq_relocating_aviewer::function_key(key_code key, bool execute) {
    if (key != key_f3)
        return zq_aviewer::function_key(key, execute);
    const bool relocated = get_file().query({.command = file_command::get_relocation});
    file_request toggle{.command = file_command::set_relocation, .flag = !relocated};
    if (execute && get_file().control_args(toggle) == 0)
        refresh();
    // Names the action for the state found on entry, even when it has just been carried out.
    return relocated ? "unrelocate" : "relocate";
}

} // namespace zq
