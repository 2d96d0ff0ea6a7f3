#pragma once
// The text at the right end of the menu bar: the analysers' activity, the time and the date, or that a command runs.

#include "ui/view.h"

#include <chrono>
#include <ctime>

namespace zq {

struct status_facts {
    std::tm local_time{};
    bool analysing = false;
    std::uint64_t decoded_instructions = 0;
    unsigned animation_step = 0;
    bool command_running = false;
};

// %a and %L show activity and instruction count while an analyser runs, %t the time, %d the date, %% a percent sign.
// While a command runs, the text says that and how to stop it instead.
std::string render_status(std::string_view format, const status_facts& facts);

class zq_status : public zq_view {
public:
    void init(const bounds& area);

    void draw() override;
    bool idle() override;
    void on_config_changed() override;
    std::string_view default_palette_name() const override { return "menu"; }

    void show_command_running(bool running);

private:
    void render();

    std::string format_;
    std::string text_;
    int drawn_length_ = 0;
    unsigned animation_step_ = 0;
    bool command_running_ = false;
    std::chrono::steady_clock::time_point next_render_;
};

} // namespace zq
