/*
 * Sets up the disassembly page of a PE image and the functions that its address expressions can
 * call. The viewer hands out the function table, and the functions find their way back from the
 * evaluation context to the headers in the group's shared data. Both rva and section end in the
 * same check, which turns an rva into a virtual address or throws an eval_error.
 */
#include "formats/common/image_page.h"

#include "analyser/window/address_functions.h"
#include "eval/error.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_analyser.h"

namespace zq {
namespace {

// The cast is unchecked: these functions may only be evaluated with a zq_aviewer as context, in a
// group whose shared data is a zq_pe_shared.
const pe_headers& headers_of(eval_context& context) {
    return static_cast<zq_aviewer&>(context).get_group()->get_shared_data<zq_pe_shared>().headers;
}

eval_value address_in_file(const pe_headers& headers, qword rva) {
    // Without the first test, 0x100001000 would be shortened to 0x1000 and give a wrong address.
    // The second refuses an rva that no section backs with file data.
    if (rva != low_dword(rva) || !pe_rva_to_file_offset(headers, low_dword(rva)))
        throw eval_error(fmt_string("invalid file offset or no corresponding RVA for '0%qxh'", rva));
    // With an image base of 0x400000, rva 0x1000 becomes 0x401000.
    return eval_value::from_qword(headers.address_of(low_dword(rva)).value());
}

std::size_t section_index(const pe_headers& headers, const eval_value& name_or_number) {
    if (name_or_number.type() == eval_value_type::string) {
        if (const std::optional<std::size_t> index = pe_section_by_name(headers, name_or_number.to_text()))
            return *index;
        throw eval_error();
    }
    const qword number = name_or_number.to_int();
    // Numbers count from 1, so 1 gives index 0; 0 must be refused before the subtraction below
    // wraps round.
    if (number == 0 || number > headers.section_headers.size())
        throw eval_error(fmt_string("no section number %qd", number));
    return number - 1;
}

eval_value eval_rva(eval_value_list args, eval_context& context) {
    return address_in_file(headers_of(context), args[0].to_int());
}

eval_value eval_section(eval_value_list args, eval_context& context) {
    const pe_headers& headers = headers_of(context);
    // A section without file data at its start has a valid index but still ends in an error here.
    return address_in_file(headers, headers.section_headers[section_index(headers, args[0])].virtual_address);
}

constexpr eval_function_desc functions[] = {
    {"rva", eval_rva, {eval_param_type::integer}, "returns address of rva"},
    {"section",
     eval_section,
     {eval_param_type::any},
     "returns address of section named param1 if param1 is a string\n"
     "returns address of section with index param1 otherwise"},
    address_of_function,
    fileofs_function,
    addr_function,
};

class zq_pe_aviewer : public zq_aviewer {
public:
    eval_function_table function_handler() const override { return functions; }
};

} // namespace

owned<zq_view> pe_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& pe = group.get_shared_data<zq_pe_shared>();
    if (!pe.headers.has_known_magic())
        return nullptr;
    return make_image_page<PEAnalyser, zq_pe_aviewer>(area, "pe", pe, file, group);
}

} // namespace zq
