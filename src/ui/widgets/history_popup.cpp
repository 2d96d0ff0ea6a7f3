#include "ui/widgets/history_popup.h"

#include "sys/terminal/code_page.h"

namespace zq {
namespace {

class zq_history_listbox : public zq_listbox {
public:
    void init(const bounds& area, history_id history) {
        zq_listbox::init(area);
        history_ = history;
    }

    [[nodiscard]] int entry_count() const override { return static_cast<int>(history_size(history_)); }
    [[nodiscard]] std::string entry_text(int, int entry) const override {
        return utf8_to_cp437(history_entry(history_, entry).text());
    }

private:
    bool handle_key(key_code key) override {
        if (key != key_del)
            return zq_listbox::handle_key(key);
        if (const auto entry = cursor_entry()) {
            delete_history_entry(history_, *entry);
            goto_position(*entry);
        }
        return true;
    }

    history_id history_ = history_id::none;
};

} // namespace

void zq_history_popup_dialog::init(const bounds& area, history_id history) {
    zq_dialog::init(area, "history", frame_style::title | frame_style::movable);
    list_ = &add<zq_history_listbox>(client_area(), history);
}

} // namespace zq
