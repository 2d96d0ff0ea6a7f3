#pragma once
// The toolkit without the application: a bare root group on a terminal in memory, driven by keys.

#include "support/running_core.h"
#include "support/ui/memory_terminal.h"
#include "ui/dialog.h"
#include "ui/screen.h"

#include <vector>

namespace zq::test {

// Stands where the application does: blank, frameless, and with the focus.
class test_root : public zq_dialog {
public:
    void init(const bounds& area);
    void handle_msg(view_msg& msg) override;

    // The messages, other than keys, that came along the focus path and that no view took.
    std::vector<view_msg> unhandled;
};

// Use it as a member or a base of a fixture:
//
//     auto& field = ui.show<zq_strinputfield>(bounds{0, 0, 20, 1}, 64);
//     ui.type("abc");
//     EXPECT_EQ(ui.term.row(0), " abc");
//
// A modal dialog reads its keys itself, so script them first: ui.term.type("x\n"), then call what opens it.
class running_ui {
public:
    explicit running_ui(screen_size size = memory_terminal::standard_size);
    running_ui(const running_ui&) = delete;
    running_ui& operator=(const running_ui&) = delete;
    virtual ~running_ui();

    // Inserts a view into the root, focuses it and draws.
    template <class T> T& show(owned<T> view) {
        T& shown = root().insert(std::move(view));
        root().focus(shown);
        draw();
        return shown;
    }
    template <class T, class... A> T& show(const bounds& area, A&&... args) {
        return show(make<T>(area, std::forward<A>(args)...));
    }

    // These add to the script and run all of it.
    void press(key_code key) { press({key}); }
    void press(std::initializer_list<key_code> keys);
    void type(std::string_view text);

    // Delivers the scripted keys and what they post, drawing after each, as the application's loop does.
    void run_script();
    void draw() { draw_and_flush(root()); }
    test_root& root() { return *root_; }

    running_core core;
    memory_terminal term;

private:
    screendrawbuf screen_{term};
    owned<test_root> root_;
};

} // namespace zq::test
