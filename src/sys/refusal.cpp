#include "sys/refusal.h"

#include <cerrno>

namespace zq {
namespace {

std::string_view predicate_of(int error_number) {
    switch (error_number) {
    case refused_link_of_another_user: return "is a link made by another user, and is left as it is";
    case refused_link_to_another_kind: return "is a link to another kind of file, and is left as it is";
    case refused_link_to_empty_file: return "is a link to an empty file, and is left as it is";
    case refused_writing_device: return "is a block device, which zq only reads";
    case refused_replaced_file: return "has been replaced on disk since it was opened";
    case refused_opening_fifo: return "is a FIFO; only regular files and block devices can be opened";
    case refused_opening_character_device:
        return "is a character device; only regular files and block devices can be opened";
    case refused_opening_socket: return "is a socket; only regular files and block devices can be opened";
    case refused_file_resized_while_copied:
        return "changed its size while its old content was copied aside, and is left as it is";
    default: return {};
    }
}

} // namespace

std::string refusal_text(int error_number, std::string_view subject) {
    const std::string_view predicate = predicate_of(error_number);
    return predicate.empty() ? std::string() : std::string(subject) + " " + std::string(predicate);
}

int refusal_to_open(file_type type, bool for_writing) {
    switch (type) {
    case file_type::regular: return 0;
    case file_type::block_device: return for_writing ? refused_writing_device : 0;
    case file_type::directory: return EISDIR;
    case file_type::fifo: return refused_opening_fifo;
    case file_type::character_device: return refused_opening_character_device;
    case file_type::socket: return refused_opening_socket;
    default: return EACCES;
    }
}

} // namespace zq
