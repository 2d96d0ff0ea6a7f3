#include "app/files/config_save.h"

#include "sys/refusal.h"
#include "ui/message_box.h"

namespace zq {

config_result save_config_asking(const std::string& path, config_kind kind, const config_storer& store) {
    const bool agreed = check_file_config(path, kind) == refused_link_to_empty_file &&
                        confirmation_box("%s has wrong magic...\noverwrite it ?", path);
    return save_file_config(path, kind, store, agreed ? empty_link::write_through : empty_link::refuse);
}

} // namespace zq
