#include "analyser/window/address_functions.h"

#include "analyser/window/analyser_viewer.h"
#include "core/numbers.h"
#include "eval/error.h"

namespace zq {
namespace {

const Analyser& analyser_of(eval_context& context) {
    return static_cast<zq_aviewer&>(context).analyser();
}

// "401000", or "0001:0010" in a segmented image.
image_address parse_address(const Analyser& analyser, std::string_view text) {
    const std::size_t colon = text.find(':');
    const auto offset = parse_digits(text.substr(colon + 1), hex_base);
    const auto segment = colon == std::string_view::npos ? 0 : parse_digits(text.substr(0, colon), hex_base);
    if (!offset || !segment)
        return invalid_addr;
    const qword segment_size = analyser.create_address().segment_end().value() + 1;
    const image_address at = analyser.make_address(*segment * segment_size + *offset);
    return at.segment() == *segment && at.offset() == *offset ? at : invalid_addr;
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
    const image_address at = analyser_of(context).address_at_real_file_offset(args[0].to_int());
    if (!at.is_valid())
        throw eval_error(fmt_string("invalid file offset or no corresponding address for '0%xh'", args[0].to_int()));
    return eval_value::from_qword(at.value());
}

eval_value eval_address_from_text(eval_value_list args, eval_context& context) {
    const std::string text = args[0].to_text();
    const image_address at = parse_address(analyser_of(context), text);
    if (!at.is_valid())
        throw eval_error(fmt_string("invalid address '%s'", text));
    return eval_value::from_qword(at.value());
}

} // namespace zq
