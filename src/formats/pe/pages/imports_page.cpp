/*
 * Lists the imported functions of a PE image on two pages, one for the ordinary import directory
 * and one for the delay imports. Both fill the same kind of list from tables already read into the
 * group's shared data, and differ in how they work out the target address of an entry. The list
 * can be sorted by address or name, with grouping by library as a separate switch.
 */
#include "formats/pe/pages/function_list.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"

namespace zq {
namespace {

constexpr int library_column = 0;

// Holds one row per import and keeps the sort order as two independent choices: the grouping and
// the column.
class zq_pe_import_viewer : public pe_function_list {
public:
    // The caller works out the target, as the meaning of function.address depends on the
    // directory. The library index is used unchecked, so it must come from the same pe_imports.
    void add_import(const zq_pe_import_function& function, const pe_imports& imports, Address target) {
        add_function(target, {imports.libraries[function.library], fmt_string("%08x", function.address),
                              function.name ? *function.name : fmt_string("%04x (by ordinal)", function.ordinal)});
    }

protected:
    key_label function_key(key_code key, bool execute) override {
        switch (key) {
        case key_f2:
            // Only the grouping flips; the chosen column stays. The label is picked after the
            // change, so it names what the next press will do.
            if (execute)
                set_order(!by_library_, sort_column_);
            return by_library_ ? "nbylib" : "bylib";
        case key_f4:
            if (execute)
                set_order(by_library_, address_column);
            return "byaddr";
        case key_f5:
            if (execute)
                set_order(by_library_, name_column);
            return "byname";
        default: return std::nullopt;
        }
    }

private:
    void set_order(bool by_library, int column) {
        // Choosing the order already in force does not sort again.
        if (by_library == by_library_ && column == sort_column_)
            return;
        by_library_ = by_library;
        sort_column_ = column;
        // With grouping, the library is the first key and the column decides within it; without,
        // the library only breaks ties, such as equal names from two libraries.
        if (by_library)
            sort({{library_column}, {column}});
        else
            sort({{column}, {library_column}});
    }

    bool by_library_ = false;
    int sort_column_ = address_column;
};

} // namespace

owned<zq_view> pe_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& pe = group.get_shared_data<zq_pe_shared>();
    const pe_data_directory& directory = pe.headers.directory(pe_directory_index::imports);
    if (!pe.imports || !report_directory(file, *pe.imports, directory, "import", "section"))
        return nullptr;

    const pe_imports& imports = *pe.imports;
    auto list = make<zq_pe_import_viewer>(area, pe_imports_name, "import", group);
    // These addresses are rvas, so address_of adds the image base.
    for (const zq_pe_import_function& function : imports.functions)
        list->add_import(function, imports, pe.headers.address_of(function.address));
    const std::string title = fmt_string("* PE import directory at offset %08x (%d functions from %d libraries)",
                                         *imports.offset, imports.functions.size(), imports.libraries.size());
    return make_list_page(area, title, std::move(list));
}

owned<zq_view> pe_delay_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& pe = group.get_shared_data<zq_pe_shared>();
    const pe_data_directory& directory = pe.headers.directory(pe_directory_index::delay_imports);
    if (!pe.delay_imports || !report_directory(file, *pe.delay_imports, directory, "delay-import"))
        return nullptr;

    const pe_imports& imports = *pe.delay_imports;
    auto list = make<zq_pe_import_viewer>(area, "pe/delay-imports", "delay-import", group);
    // Here the address is taken as it stands, with only its kind added; going through address_of
    // would add the image base to it.
    for (const zq_pe_import_function& function : imports.functions)
        list->add_import(function, imports, {pe.headers.kind_of_addresses(), function.address});
    const std::string title =
        fmt_string("* PE delay-import directory at offset %08x (%d delay-imports from %d libraries)", *imports.offset,
                   imports.functions.size(), imports.libraries.size());
    return make_list_page(area, title, std::move(list));
}

} // namespace zq
