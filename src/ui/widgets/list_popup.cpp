#include "ui/widgets/list_popup.h"

#include "core/store/object_stream.h"
#include "ui/dialog_data.h"
#include "ui/glyphs.h"

namespace zq {
namespace {

constexpr int popup_height = 8;

} // namespace

void zq_listpopup_dialog::init(const bounds& area, std::string_view title) {
    zq_dialog::init(area, title, frame_style::title | frame_style::movable);
    list_ = &add<zq_text_listbox>(client_area());
}

void zq_listpopup_dialog::add_string(std::string_view text) {
    choices_.emplace_back(text);
    list_->add_entry(list_->entry_count(), {choices_.back()});
}

const std::string& zq_listpopup_dialog::selected_text() const {
    static const std::string none;
    return choices_.empty() ? none : choices_[selected()];
}

int zq_listpopup_dialog::data_size() const {
    return sizeof(listpopup_data);
}

void zq_listpopup_dialog::export_data(zq_object_stream& stream) const {
    put_record_int(stream, selected());
    // With its NUL this is a string in a file, and in a record a pointer to our own text.
    stream.put_binary(bytes_of({selected_text().c_str(), selected_text().size() + 1}));
}

void zq_listpopup_dialog::import_data(zq_object_stream& stream) {
    set_selected(get_record_int(stream));
    stream.get_string();
}

void zq_listpopup::init(const bounds& area) {
    zq_view::init(area, view_option::selectable);
    popup_ = make<zq_listpopup_dialog>(bounds{0, 0, area.w, popup_height}, "");
}

void zq_listpopup::draw() {
    const color_pair color = get_color(has_focus() ? generic_role::input_selected : generic_role::input_focused);
    clear(color);
    print_text(0, 0, color, selected_text());
    put_char(width() - 1, 0, color, glyph::down_arrow);
}

bool zq_listpopup::handle_key(key_code key) {
    if (key != key_up && key != key_down)
        return false;
    run_popup(selected() + (key == key_up ? -1 : 1));
    return true;
}

void zq_listpopup::run_popup(int first_choice) {
    const int previous = selected();
    set_selected(first_choice);
    popup_->move(get_bounds().x - popup_->get_bounds().x, get_bounds().y - popup_->get_bounds().y);
    if (popup_->run_dialog() == button_cancel)
        set_selected(previous);
    else if (on_change_)
        on_change_(selected());
}

} // namespace zq
