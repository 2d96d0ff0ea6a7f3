/*
 * Runs the whole program on a second thread against a terminal in memory, with test and program
 * taking strict turns. A test queues keys or actions and calls run, which sleeps until the program
 * asks for input it doesn't have, or ends. The terminal's key_waiting and yield hand the turn back
 * through pause_program. Because one side stands still while the other works, the checks can read
 * the screen and the program's globals without a lock.
 */
#include "support/app/scenario.h"

#include "app/application.h"
#include "sys/terminal/code_page.h"
#include "ui/widgets/list_box.h"

#include <filesystem>
#include <utility>

namespace zq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto patience = 120s;

// Unwinds a program that the test has no more use for.
struct abandoned {};

std::string without_blanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

} // namespace

// Without waiting for work, an empty key queue hands over the turn at once. The queue is asked
// again afterwards, as the test may have pressed a key meanwhile.
bool scenario::pausing_terminal::key_waiting() {
    if (!memory_terminal::key_waiting() && !owner_.waiting_for_work_)
        owner_.pause_program();
    const bool waiting = memory_terminal::key_waiting();
    if (waiting)
        waited_once_ = false;
    return waiting;
}

// After its first wait the program gets one more pass of its loop, for what its last idle step has queued.
void scenario::pausing_terminal::yield() {
    // The first call finds the flag false, sets it and goes on; the second finds it true, clears
    // it and pauses. While the script still has entries, the flag stays untouched.
    if (script_finished() && std::exchange(waited_once_, !waited_once_))
        owner_.pause_program();
}

scenario::scenario(screen_size size) : terminal_(size, *this), previous_directory_(std::filesystem::current_path()) {
    // The current directory belongs to the whole process, so two scenarios must not overlap.
    std::filesystem::current_path(dir.path());
}

scenario::~scenario() {
    // Set before the turn is given away, so that the waiting program wakes up, throws and unwinds.
    // The old directory returns only after the join, when the program can no longer use relative
    // paths.
    abandoned_ = true;
    if (running_)
        take_turns(turn::program);
    if (program_.joinable())
        program_.join();
    std::filesystem::current_path(previous_directory_);
}

// Serves both sides: passes the turn to the other and sleeps until it comes back. The predicate
// also covers wake-ups without a change.
void scenario::take_turns(turn other) {
    std::unique_lock lock(mutex_);
    turn_ = other;
    turn_changed_.notify_one();
    turn_changed_.wait(lock, [&] { return turn_ != other; });
}

void scenario::pause_program() {
    // A program that is already unwinding must not give its turn away again: nobody would return
    // it, and the destructor's join would hang. The second check catches a flag set during the
    // pause.
    if (!abandoned_)
        take_turns(turn::test);
    if (abandoned_)
        throw abandoned{};
}

scenario& scenario::run() {
    // Without a program thread nobody would hand the turn back, and the wait would never end.
    if (!running_)
        throw std::runtime_error("the program is not running: " + result_.output + result_.errors);
    take_turns(turn::program);
    return *this;
}

scenario& scenario::start(std::vector<std::string> arguments) {
    if (running_)
        throw std::runtime_error("the program is still running:\n" + terminal_.text());
    // Assigning to a thread that is still joinable would terminate the process, even if its
    // program has ended.
    if (program_.joinable())
        program_.join();
    running_ = true;
    program_ = std::thread([this, arguments] {
        std::unique_lock lock(mutex_);
        turn_changed_.wait(lock, [&] { return turn_ == turn::program; });
        // The program must run unlocked, because take_turns locks the same mutex from this thread.
        lock.unlock();
        result_ = run_program(dir.path("zq"), arguments);
        lock.lock();
        running_ = false;
        turn_ = turn::test;
        turn_changed_.notify_one();
    });
    return run();
}

// The program handles one key completely before the next is queued. If a key ends it, a further
// one throws.
scenario& scenario::press(key_code key, int times) {
    for (int i = 0; i < times; ++i) {
        terminal_.press(key);
        run();
    }
    return *this;
}

scenario& scenario::press(std::initializer_list<key_code> keys) {
    for (const key_code key : keys)
        press(key);
    return *this;
}

scenario& scenario::type(std::string_view text) {
    // As plain char, bytes above 127 could become negative key codes.
    for (const unsigned char ch : text)
        press(ch);
    return *this;
}

scenario& scenario::menu(char menu_letter, char entry_letter) {
    return press({letter_to_alt_key(menu_letter), entry_letter});
}

scenario& scenario::select_mode(std::string_view name) {
    press({key_f6, key_ctrl_pgup});
    const auto& list = dynamic_cast<const zq_listbox&>(*modal_root->focused_leaf());
    for (int row = 0; row < list.entry_count(); ++row) {
        // The first row that contains the name is taken. Row 0 needs no key_down, so the list must
        // start at its top, hence key_ctrl_pgup.
        if (list.entry_text(0, row).find(name) != std::string::npos)
            return press(key_down, row).press(key_enter);
    }
    throw std::runtime_error("there is no mode " + std::string(name) + ":\n" + terminal_.text());
}

// The action runs on the program's thread, in its turn, and the redraw lets the screen show its
// effect.
scenario& scenario::perform(const std::function<void()>& action) {
    terminal_.then([action] {
        action();
        send_msg(*application, msg_draw);
    });
    return run();
}

scenario& scenario::without_waiting() {
    waiting_for_work_ = false;
    return *this;
}

scenario& scenario::settle() {
    waiting_for_work_ = true;
    return run();
}

scenario& scenario::wait_until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Checked before the first turn, so a condition that already holds costs none. The deadline is
    // looked at only between turns.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("waited in vain:\n" + terminal_.text());
        run();
    }
    return *this;
}

scenario& scenario::wait_for(std::string_view text) {
    return wait_until([&] { return terminal_.shows(text); });
}

const program_result& scenario::quit() {
    return press(key_f10).result();
}

const program_result& scenario::result() const {
    if (running_)
        throw std::runtime_error("the program is still running:\n" + terminal_.text());
    return result_;
}

testing::AssertionResult scenario::shows(std::string_view text) const {
    return testing::AssertionResult(terminal_.shows(text)) << "the screen:\n" << terminal_.text() << result_.errors;
}

testing::AssertionResult scenario::lacks(std::string_view text) const {
    // Negating an AssertionResult keeps its message, so a failure still prints the screen.
    return !shows(text);
}

testing::AssertionResult scenario::logged(std::string_view text) const {
    if (!running_)
        throw std::runtime_error("the log has ended with the program: " + result_.errors);
    std::string log;
    for (const zq_log_msg& line : the_app().log().lines())
        log += line.text + '\n';
    return testing::AssertionResult(log.find(text) != std::string::npos) << "the log:\n" << log;
}

testing::AssertionResult scenario::box_says(std::string_view text) const {
    std::string said;
    // With no box open nothing is collected, and only a blank text would be found.
    if (running_ && modal_root != application) {
        const auto [columns, rows] = terminal_.size();
        const bounds inside = intersect_bounds(modal_root->client_bounds(), {0, 0, columns, rows});
        for (int y = inside.y; y < inside.bottom(); ++y) {
            for (int x = inside.x; x < inside.right(); ++x)
                said += static_cast<char>(terminal_.cell(x, y).ch);
        }
    }
    // Dropping blanks and line breaks lets a text match however the box wraps it: "not" at the end
    // of one row and "found" on the next match "not found".
    const bool found = without_blanks(cp437_to_utf8(said)).find(without_blanks(std::string(text))) != std::string::npos;
    return testing::AssertionResult(found) << "the screen:\n" << terminal_.text();
}

screen_cell scenario::cell_at(std::string_view text) const {
    const auto position = terminal_.find(text);
    if (!position)
        throw std::runtime_error("the screen lacks " + std::string(text) + ":\n" + terminal_.text());
    return terminal_.cell(position->x, position->y);
}

} // namespace zq::test
