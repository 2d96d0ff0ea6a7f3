/*
 * Holds what the PE function pages share: a list whose entries lead into the image, the page
 * around it and the report on a directory's state. Rows and `targets_` grow together, so that a
 * row's id is the index of its address. Enter passes the id under the cursor to follow_entry(),
 * which moves the image page to that address and focuses it.
 */
#include "formats/pe/pages/function_list.h"

#include "analyser/window/analyser_viewer.h"
#include "core/log.h"
#include "formats/common/pages.h"
#include "formats/pe/pages/pe_pages.h"
#include "ui/message_box.h"

namespace zq {
namespace {

constexpr int list_columns = 3;
constexpr int title_rows = 1;

} // namespace

void pe_function_list::init(const bounds& area, std::string_view description, std::string_view what,
                            zq_format_group& group) {
    zq_itext_listbox::init(area, list_columns, name_column);
    set_description(description);
    set_option(view_option::listed);
    what_ = what;
    group_ = &group;
}

void pe_function_list::add_function(Address target, std::vector<std::string> texts) {
    // The size before the push is the new entry's index; pushing first would make the id one too
    // high.
    add_entry(static_cast<int>(targets_.size()), std::move(texts));
    targets_.push_back(target);
}

void pe_function_list::handle_msg(view_msg& msg) {
    if (!serve_function_key(msg, [this](key_code key, bool execute) { return function_key(key, execute); }))
        zq_itext_listbox::handle_msg(msg);
}

bool pe_function_list::handle_key(key_code key) {
    if (key != key_enter)
        return zq_itext_listbox::handle_key(key);
    // Without an entry under the cursor nothing happens, but the key still counts as handled.
    if (const std::optional<int> id = cursor_id())
        follow_entry(*id);
    return true;
}

void pe_function_list::follow_entry(int id) {
    auto* image = find_page<zq_aviewer>(*group_, pe_image_name);
    if (!image) {
        error_box("can't follow: no image viewer");
    } else if (!image->goto_address(targets_[id], save_vstate::no)) {
        error_box("can't follow: %s address %y is not valid !", what_, targets_[id]);
    } else {
        // Reached after the image has accepted the address, so a failed jump changes neither the
        // focus nor the saved state.
        application->focus(*image);
        save_view_state();
    }
}

owned<zq_view> make_list_page(const bounds& area, std::string_view title, owned<pe_function_list> list) {
    auto page = make<zq_group>(area, view_option::resizable, list->description() + "-g");
    page->set_resize_rule(stretch_with_owner);
    page->add<zq_statictext>(bounds{0, 0, area.w, title_rows}, title).set_resize_rule({on_resize::stretch});
    // In an area lower than the title the list gets height 0, not a negative one.
    list->set_bounds({0, title_rows, area.w, std::max(area.h - title_rows, 0)});
    page->insert(std::move(list)).update();
    page->set_palette_name("window");
    return page;
}

bool report_directory(const zq_streamfile& file, const pe_directory_status& status, const pe_data_directory& directory,
                      std::string_view what, std::string_view damaged_part) {
    // A directory can be found and still turn out corrupted further on; then it is both logged and
    // reported.
    if (status.offset) {
        log_message(log_level::information, "%s: PE: reading %s directory at offset %08x, rva %08x, size %08x...",
                    file.get_filename(), what, *status.offset, directory.rva, directory.size);
    }
    if (status.corrupted)
        error_box("%s: PE %s %s seems to be corrupted.", file.get_filename(), what, damaged_part);
    return !status.corrupted;
}

} // namespace zq
