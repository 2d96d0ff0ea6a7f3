#pragma once
// Refusals of the program's own, which no host error number names. They travel wherever error numbers do, numbered
// above any that the host uses, and error_text() words them.

#include <string_view>

namespace zq {

enum refusal : int {
    first_refusal = 0x10000,
    refused_link_of_another_user = first_refusal,
    refused_link_to_another_kind,
    refused_writing_device,
    end_of_refusals,
};

constexpr bool is_refusal(int error_number) {
    return error_number >= first_refusal && error_number < end_of_refusals;
}

// What follows "NAME: " to say why; empty for any other number.
std::string_view refusal_text(int error_number);

} // namespace zq
