#include "viewers/save_boxes.h"

#include "ui/message_box.h"

namespace zq {

bool reaches_opened_file(zq_streamfile& file) {
    // Writing would succeed, but into a file that nobody can open any more.
    if (file.query({file_command::is_displaced})) {
        show_save_error(file, "it has been removed or replaced on disk; use 'Save As' to keep your version");
        return false;
    }
    return true;
}

bool may_overwrite_changes(const zq_streamfile& file) {
    return confirmation_box("file %s has been changed on disk meanwhile, save anyway ?", display_name(file));
}

bool may_save_over_others(zq_streamfile& file) {
    return reaches_opened_file(file) && (!file.query({file_command::is_outdated}) || may_overwrite_changes(file));
}

void show_save_error(const zq_streamfile& file, std::string_view reason) {
    error_box("error saving file %s: %s", display_name(file), reason);
}

} // namespace zq
