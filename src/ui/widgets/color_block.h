#pragma once
// The chooser for one half of a colour pair: sixteen colours in rows of four, and "transparent" below them.

#include "ui/widgets/widget.h"

namespace zq {

class zq_color_block : public zq_widget {
public:
    void init(const bounds& area, color initial);

    [[nodiscard]] color selected() const;
    // A value that is no colour changes nothing.
    void set_selected(color value);

    void draw() override;
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

private:
    bool handle_key(key_code key) override;

    int selected_ = 0;
};

} // namespace zq
