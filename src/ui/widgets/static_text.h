#pragma once
// Views that only show something: a text, a label for another widget, a separating line.

#include "ui/frame.h"
#include "ui/hot_key.h"
#include "ui/widgets/line_breaking.h"
#include "ui/widgets/widget.h"

namespace zq {

enum class text_style : std::uint32_t {
    single_line = 0,
    break_lines = 0x01, // without it the text is printed as it is and the alignment is not used
    transparent = 0x02, // the background is not cleared
};
template <> inline constexpr bool is_flag_set<text_style> = true;

class zq_statictext : public zq_text {
public:
    void init(const bounds& area, std::string_view text, text_align align = text_align::left,
              text_style style = text_style::break_lines);

    void set_text(std::string_view text) override;
    // Asked at every draw, so a subclass may compute it.
    [[nodiscard]] virtual std::string get_text() const { return text_; }

    void draw() override;
    [[nodiscard]] std::string_view default_palette_name() const override { return "dialog"; }

protected:
    [[nodiscard]] virtual color_pair text_color() const;

private:
    std::string text_;
    text_align align_ = text_align::left;
    text_style style_ = text_style::single_line;
};

// Lights up while the connected view has the focus, and focuses it on Alt + the letter after '~'.
class zq_label : public zq_widget {
public:
    void init(const bounds& area, std::string_view text, zq_view& connected);
    void draw() override;

private:
    bool handle_hot_key(key_code key) override;

    hot_text text_;
    view_ref connected_;
};

class zq_hbar : public zq_widget {
public:
    void init(const bounds& area) { zq_view::init(area, view_option::resizable); }
    void draw() override;
};

class zq_vbar : public zq_widget {
public:
    void init(const bounds& area) { zq_view::init(area, view_option::resizable); }
    void draw() override;
};

} // namespace zq
