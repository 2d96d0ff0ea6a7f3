#include "analyser/window/address_functions.h"

#include "analyser/window/analyser_viewer.h"
#include "eval/error.h"

namespace zq {
namespace {

const Analyser& analyser_of(eval_context& context) {
    return static_cast<zq_aviewer&>(context).analyser();
}

} // namespace

eval_value eval_address_of_label(eval_value_list args, eval_context& context) {
    const std::string name = args[0].to_text();
    const Symbol* label = analyser_of(context).find_symbol_by_name(name);
    if (!label)
        throw eval_error(fmt_string("invalid label '%s'", name));
    return eval_value::from_qword(label->location->addr.value());
}

eval_value eval_address_at_offset(eval_value_list args, eval_context& context) {
    const Address at = analyser_of(context).address_at_real_file_offset(args[0].to_int());
    if (!at.is_valid())
        throw eval_error(fmt_string("invalid file offset or no corresponding address for '0%qxh'", args[0].to_int()));
    return eval_value::from_qword(at.value());
}

// No kind of address has a text form that can be read.
eval_value eval_address_from_text(eval_value_list args, eval_context& /*context*/) {
    throw eval_error(fmt_string("invalid address '%s'", args[0].to_text()));
}

} // namespace zq
