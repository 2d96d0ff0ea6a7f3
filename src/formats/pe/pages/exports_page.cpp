/*
 * Builds the page that lists the exported functions of a PE file, a row for each with its ordinal,
 * rva and name. pe_exports_init() fills the list from the shared record and hands it to
 * make_list_page(); without an export directory, or with a corrupted one, there is no page. The
 * list itself adds the keys for sorting, and pe_function_list does the jump into the image.
 */
#include "formats/pe/pages/function_list.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"

namespace zq {
namespace {

constexpr int ordinal_column = 0;

class zq_pe_export_viewer : public pe_function_list {
protected:
    key_label function_key(key_code key, bool execute) override {
        switch (key) {
        case key_f2: return sort_key("sortord", ordinal_column, execute);
        case key_f4: return sort_key("sortva", address_column, execute);
        case key_f5: return sort_key("sortname", name_column, execute);
        default: return std::nullopt;
        }
    }

private:
    key_label sort_key(std::string_view label, int column, bool execute) {
        // When `execute` is false the caller gets the label and the order stays as it is.
        if (execute)
            sort({{column}});
        return label;
    }
};

} // namespace

owned<zq_view> pe_exports_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& pe = group.get_shared_data<zq_pe_shared>();
    if (!pe.exports ||
        !report_directory(file, *pe.exports, pe.headers.directory(pe_directory_index::exports), "export"))
        return nullptr;

    auto list = make<zq_pe_export_viewer>(area, pe_exports_name, "export", group);
    for (const zq_pe_export_function& function : pe.exports->functions) {
        list->add_function(pe.headers.address_of(function.rva),
                           {fmt_string("%04x", function.ordinal), fmt_string("%08x", function.rva),
                            function.name.value_or("<by ordinal>")});
    }
    // The offset is set here: a directory without one is marked as corrupted, and
    // report_directory() has then ended this function.
    const std::string title =
        fmt_string("* PE export directory at offset %08x (dllname = %s)", *pe.exports->offset, pe.exports->dll_name);
    return make_list_page(area, title, std::move(list));
}

} // namespace zq
