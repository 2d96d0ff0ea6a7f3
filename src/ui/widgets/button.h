#pragma once
// A button, which closes the running dialog with its value.

#include "ui/hot_key.h"
#include "ui/widgets/widget.h"

namespace zq {

class zq_button : public zq_widget {
public:
    // The bounds include the shadow: a column and a row.
    void init(const bounds& area, std::string_view text, int value);
    virtual void push();
    void draw() override;

private:
    bool handle_key(key_code key) override;
    bool handle_hot_key(key_code key) override;

    hot_text text_;
    int value_ = 0;
};

} // namespace zq
