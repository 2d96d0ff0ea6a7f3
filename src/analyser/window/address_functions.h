#pragma once
// The functions that expressions may call in an analyser's viewer, which must be their context.

#include "eval/context.h"

namespace zq {

eval_value eval_address_of_label(eval_value_list args, eval_context& context);
eval_value eval_address_at_offset(eval_value_list args, eval_context& context);
eval_value eval_address_from_text(eval_value_list args, eval_context& context);

inline constexpr eval_function_desc address_of_function{
    "addressOf", eval_address_of_label, {eval_param_type::string}, "the address of a label"};
inline constexpr eval_function_desc fileofs_function{
    "fileofs", eval_address_at_offset, {eval_param_type::integer}, "the address at a file offset"};
inline constexpr eval_function_desc addr_function{
    "addr", eval_address_from_text, {eval_param_type::string}, "refuses every text: write an address as a number"};

} // namespace zq
