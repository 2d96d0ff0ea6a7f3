#pragma once
// Refusals of the program's own, which no host error number names. They travel wherever error numbers do, numbered
// above any that the host uses, and error_text() words them.

#include "sys/file_status.h"

#include <string>
#include <string_view>

namespace zq {

enum refusal : int {
    first_refusal = 0x10000,
    refused_link_of_another_user = first_refusal,
    refused_link_to_another_kind,
    refused_link_to_empty_file,
    refused_writing_device,
    refused_replaced_file,
    refused_opening_fifo,
    refused_opening_character_device,
    refused_opening_socket,
    refused_file_resized_while_copied,
    end_of_refusals,
};

constexpr bool is_refusal(int error_number) {
    return error_number >= first_refusal && error_number < end_of_refusals;
}

// What follows "NAME: " to say why, with `subject` standing for NAME; empty for any other number.
std::string refusal_text(int error_number, std::string_view subject = "it");

// 0 where a file of this kind is opened, for reading or for writing too, and otherwise why not: a folder answers
// EISDIR, and a block device is only read.
int refusal_to_open(file_type type, bool for_writing);

} // namespace zq
