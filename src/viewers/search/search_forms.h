#pragma once
// The forms of the search dialog, one for each mode.

#include "ui/group.h"
#include "ui/history.h"
#include "viewers/search/search_query.h"

namespace zq {

class zq_checkboxes;
class zq_format_viewer;
class zq_inputfield;

struct search_mode_entry {
    std::string_view name;
    search_modes bit;
    search_class cls;
    history_id history;
    std::string_view short_name; // in messages
    // Adds the widgets that ask for the pattern, and answers the field that holds it.
    zq_inputfield& (*add_pattern_fields)(zq_group& form, history_id history);
    bool asks_for_case;
    owned<zq_search_request> (*create_request)(std::string_view pattern, letter_case letters);
};

std::span<const search_mode_entry> search_mode_table();

// A text field and a hex field on the same bytes.
zq_inputfield& add_hexascii_fields(zq_group& form, history_id history);

class zq_search_form : public zq_group {
public:
    static constexpr int rows = 9;

    void init(const bounds& area, const search_mode_entry& mode);

    const search_mode_entry& mode() const { return *mode_; }
    // Adds the whole form to its history and builds the query; see zq_search_dialog::accept.
    search_query accept(zq_format_viewer* viewer) const;

private:
    letter_case get_case() const;
    std::string history_text() const;

    const search_mode_entry* mode_ = nullptr;
    zq_inputfield* pattern_ = nullptr;
    zq_inputfield* from_ = nullptr;
    zq_inputfield* to_ = nullptr;
    zq_checkboxes* options_ = nullptr; // null in a mode without any
};

} // namespace zq
