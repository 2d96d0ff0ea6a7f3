#pragma once
// The draw buffer that covers the terminal, and the cursor on it. Nothing is seen until `flush`.

#include "sys/terminal.h"
#include "ui/draw_buffer.h"

namespace zq {

class screendrawbuf final : public genericdrawbuf {
public:
    explicit screendrawbuf(terminal& output);
    ~screendrawbuf() override;
    screendrawbuf(const screendrawbuf&) = delete;
    screendrawbuf& operator=(const screendrawbuf&) = delete;

    // Lays `source` on the screen with its top left corner at (x, y), as far as it lies inside `clip`.
    void copy_from(const drawbuf& source, int x, int y, bounds clip);

    void flush();

    const cursor_state& get_cursor() const { return cursor_; }
    void set_cursor(int x, int y); // also shows it
    void hide_cursor() { cursor_.hidden = true; }
    void show_cursor() { cursor_.hidden = false; }
    void set_cursor_mode(bool block) { cursor_.block = block; }

private:
    void write_text(std::size_t first_cell, color_pair color, std::string_view text) override;
    void write_repeated(std::size_t first_cell, color_pair color, char ch, int count) override;

    terminal& output_;
    std::vector<screen_cell> cells_;
    cursor_state cursor_;
};

// The program's one screen; it exists for as long as there are views.
inline screendrawbuf* screen = nullptr;

} // namespace zq
