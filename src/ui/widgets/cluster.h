#pragma once
// Check boxes and radio boxes: up to 32 items in columns, with a cursor on one of them.

#include "ui/hot_key.h"
#include "ui/widgets/widget.h"

#include <span>

namespace zq {

class zq_cluster : public zq_widget {
public:
    void init(const bounds& area, std::span<const std::string_view> items);
    void draw() override;

protected:
    bool handle_key(key_code key) override;
    virtual void draw_item(int index, int x, int y, color_pair color) = 0;

    [[nodiscard]] int item_count() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] const std::string& item(int index) const { return items_[index]; }
    [[nodiscard]] int cursor() const { return cursor_; }
    void set_cursor(int index);

private:
    std::vector<std::string> items_;
    int cursor_ = 0;
};

class zq_checkboxes : public zq_cluster {
public:
    // Bit i stands for item i.
    [[nodiscard]] std::uint32_t mask() const { return mask_; }
    void set_mask(std::uint32_t mask);
    [[nodiscard]] bool is_checked(int index) const { return (mask_ >> index & 1) != 0; }

    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

private:
    bool handle_key(key_code key) override;
    bool handle_hot_key(key_code key) override;
    void draw_item(int index, int x, int y, color_pair color) override;
    void toggle(int index) { set_mask(mask_ ^ 1U << index); }

    std::uint32_t mask_ = 0;
};

class zq_radioboxes : public zq_cluster {
public:
    [[nodiscard]] int selected() const { return cursor(); }
    void set_selected(int index) { set_cursor(index); }

    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

private:
    void draw_item(int index, int x, int y, color_pair color) override;
};

} // namespace zq
