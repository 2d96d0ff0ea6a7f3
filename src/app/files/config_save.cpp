/*
 * Saves a configuration file, after a question where its name is a link to an empty file.
 */
#include "app/files/config_save.h"

#include "sys/refusal.h"
#include "ui/message_box.h"

namespace zq {

config_result save_config_asking(const file_place& place, config_kind kind, const config_storer& store) {
    // For any other result of the check no question appears, and save_file_config() itself decides
    // and reports the outcome.
    const bool agreed = check_file_config(place, kind) == refused_link_to_empty_file &&
                        confirmation_box("%s has wrong magic...\noverwrite it ?", place.path);
    return save_file_config(place, kind, store, agreed ? empty_link::write_through : empty_link::refuse);
}

} // namespace zq
