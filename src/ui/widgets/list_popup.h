#pragma once
// Choosing one of several texts: in a small dialog, or through a one-line field that opens that dialog.

#include "ui/dialog.h"
#include "ui/widgets/text_list_box.h"

namespace zq {

class zq_listpopup_dialog : public zq_dialog {
public:
    void init(const bounds& area, std::string_view title);
    void add_string(std::string_view text);

    // The choices are numbered from 0 in the order they were added. An empty list answers 0 and no text.
    [[nodiscard]] int selected() const { return list_->cursor_entry().value_or(0); }
    [[nodiscard]] const std::string& selected_text() const;
    void set_selected(int index) { list_->goto_position(index); }

    [[nodiscard]] std::string_view default_palette_name() const override { return "blue"; }
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

private:
    zq_text_listbox* list_ = nullptr;
    std::vector<std::string> choices_;
};

class zq_listpopup : public zq_widget {
public:
    void init(const bounds& area);
    void add_string(std::string_view text) { popup_->add_string(text); }

    [[nodiscard]] int selected() const { return popup_->selected(); }
    [[nodiscard]] const std::string& selected_text() const { return popup_->selected_text(); }
    void set_selected(int index) { popup_->set_selected(index); }
    // Called with the new choice after the user accepted the list.
    void on_change(std::function<void(int)> handler) { on_change_ = std::move(handler); }

    void draw() override;
    [[nodiscard]] int data_size() const override { return popup_->data_size(); }
    void export_data(zq_object_stream& stream) const override { popup_->export_data(stream); }
    void import_data(zq_object_stream& stream) override { popup_->import_data(stream); }

private:
    bool handle_key(key_code key) override;
    void run_popup(int first_choice);

    owned<zq_listpopup_dialog> popup_;
    std::function<void(int)> on_change_;
};

} // namespace zq
