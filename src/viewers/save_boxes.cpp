#include "viewers/save_boxes.h"

#include "ui/message_box.h"

namespace zq {

bool may_save_over_others(zq_streamfile& file) {
    return !file.query({file_command::is_outdated}) ||
           confirmation_box("file %s has been changed on disk meanwhile, save anyway ?", display_name(file));
}

void show_save_error(const zq_streamfile& file, std::string_view reason) {
    error_box("error saving file %s: %s", display_name(file), reason);
}

} // namespace zq
