#pragma once
// What the pages of exports, imports and delay imports have in common: a list whose entries lead into the image.

#include "analyser/address.h"
#include "formats/pe/directory_walk.h"
#include "ui/widgets/text_list_box.h"
#include "viewers/format_group.h"

namespace zq {

// Three columns, of which the second is an address and the third the name. An entry's id is its function's index.
class pe_function_list : public zq_itext_listbox {
public:
    static constexpr int address_column = 1;
    static constexpr int name_column = 2;

    // `what` names an entry in messages: "export".
    void init(const bounds& area, std::string_view description, std::string_view what, zq_format_group& group);
    void add_function(Address target, std::vector<std::string> texts);

    void handle_msg(view_msg& msg) override;

protected:
    // As that of a viewer.
    virtual key_label function_key(key_code key, bool execute) = 0;
    bool handle_key(key_code key) override;

private:
    void follow_entry(int id);

    std::string what_;
    zq_format_group* group_ = nullptr;
    std::vector<Address> targets_;
};

// The page: the list, which was made with the page's `area`, moved below a title.
owned<zq_view> make_list_page(const bounds& area, std::string_view title, owned<pe_function_list> list);

// Logs that the directory is read and tells the user when it is corrupted. False when there is to be no page.
bool report_directory(const zq_streamfile& file, const pe_directory_status& status, const pe_data_directory& directory,
                      std::string_view what, std::string_view damaged_part = "directory");

} // namespace zq
