#pragma once
// The root of all views: it lays out the screen, runs the main loop and routes keys and commands. What the commands
// do is in commands/.

#include "app/desktop/log.h"
#include "app/project/project.h"
#include "app/windows/window_list.h"
#include "ui/dialog.h"
#include "viewers/text/syntax/syntax_lexer.h"
#include "viewers/view_chooser.h"

#include <optional>

namespace zq {

class zq_status;

class zq_app : public zq_dialog, private view_chooser {
public:
    static constexpr object_id_t class_id = make_id("APP\x00");

    // Becomes the `application` and the `modal_root`.
    void init(const bounds& area);
    void done() override;

    window_list& windows() { return *windows_; }
    const zq_log& log() const { return log_; }
    lexer_list syntax_lexers() const { return syntax_lexers_; }
    zq_status& status_line() { return *status_line_; }

    // Null when no project is open.
    zq_project* project() { return project_.get(); }
    void set_project(owned<zq_project> project);

    // The main loop; it runs until `quit`.
    int run_dialog(run_mode mode = run_mode::normal) override;
    void quit() { quitting_ = true; }

    void handle_msg(view_msg& msg) override;
    void draw() override {}
    // Without a palette to hand down, every child keeps its own.
    std::string_view default_palette_name() const override { return {}; }

    // The content of the configuration file: the settings and the input histories.
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    zq_view* choose_view(std::string_view title) override;

    void handle_leftover(view_msg& msg);
    bool handle_key(key_code key);
    void handle_function_key(view_msg& msg);

    zq_log log_;
    zq_status* status_line_ = nullptr;
    std::vector<owned<zq_syntax_lexer>> syntax_lexers_;
    owned<zq_project> project_;
    std::optional<window_list> windows_;
    bool quitting_ = false;
};

// Valid between the "app" start-up step and its end.
inline zq_app& the_app() {
    return static_cast<zq_app&>(*application);
}

} // namespace zq
