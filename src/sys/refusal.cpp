#include "sys/refusal.h"

namespace zq {

std::string_view refusal_text(int error_number) {
    switch (error_number) {
    case refused_link_of_another_user: return "it is a link made by another user, and is left as it is";
    case refused_link_to_another_kind: return "it is a link to another kind of file, and is left as it is";
    case refused_writing_device: return "it is a block device, which zq only reads";
    default: return {};
    }
}

} // namespace zq
