#include "harness/pages.h"

#include "analyser/output/symbol_file.h"
#include "analyser/output/text_output.h"
#include "analyser/window/analyser_viewer.h"
#include "core/streams/memory_file.h"
#include "ui/commands.h"

#include <map>

namespace zq::fuzz {
namespace {

constexpr int max_slices = 2000;
constexpr int max_listing_lines = 200;
constexpr int lines_per_producer = 100;
constexpr int lines_per_fold = 12;
constexpr int max_lines_of_page = 800;
constexpr int max_folds_of_kind = 12;
constexpr std::string_view fold_mark = "[+] ";
constexpr std::size_t fold_kind_length = 18; // the start of a title tells what kind of entry it is
constexpr std::size_t max_links_of_page = 4;
constexpr std::size_t max_labels_visited = 4;

void analyse_and_export(Analyser& analyser) {
    analyse(analyser);
    const auto out = make<zq_mem_file>();
    const Address first = analyser.next_valid_address(analyser.create_address());
    if (first.is_valid())
        (void)AnalyserTxtOutput(analyser, *out)
            .generate_file(first, analyser.make_address(UINT64_MAX), max_listing_lines);
    (void)export_sym_file(analyser, *out);
}

// Those of the formats, whose names have a slash: "pe/header".
void collect_pages(std::vector<zq_view*>& found, const zq_view& group) {
    for (zq_view* view : group.tab_order()) {
        if (view->has_option(view_option::listed) && view->description().find('/') != std::string::npos)
            found.push_back(view);
        collect_pages(found, *view);
    }
}

// Reads the lines from the producers, which is much quicker than scrolling through them.
class page_reader {
public:
    explicit page_reader(zq_uformat_viewer& page) : page_(page) {}

    // Answers where the links are.
    std::vector<viewer_pos> read() {
        press(key_ctrl_pgup);
        for (zq_sub* sub = page_.top().sub; sub && lines_left_ > 0; sub = producer_after(*sub))
            read_producer(*sub);
        return links_;
    }

private:
    void press(key_code key) { send_msg(page_, msg_key_pressed, key); }

    void read_producer(zq_sub& sub) {
        line_locator at = sub.first_line();
        for (int left = lines_per_producer; left > 0 && lines_left_ > 0; --left, --lines_left_) {
            if (const auto line = sub.get_line(at); line && read_line(*line, sub, at))
                left += lines_per_fold;
            if (sub.next_line(at, 1) == 0)
                break;
        }
    }

    // Answers whether it opened a fold.
    bool read_line(const tagged_line& line, zq_sub& sub, line_locator at) {
        const std::string text = render_line(line, page_.get_file()).text;
        const std::size_t mark = text.find(fold_mark);
        // The first few of each kind, so that one long list leaves lines for what follows it.
        if (mark != std::string::npos && ++folds_seen_[text.substr(mark, fold_kind_length)] > max_folds_of_kind)
            return false;
        return find_selectable(line, [&](const placed_tag& field, int group, int index) {
            if (field.kind != tag_kind::link)
                return false;
            if (mark != std::string::npos && sub.follow_link(field.target))
                return true;
            links_.push_back({&sub, at, group, index});
            return false;
        });
    }

    // The cursor passes over producers that have nothing to select; those are only drawn.
    zq_sub* producer_after(zq_sub& sub) {
        page_.goto_pos({&sub, sub.last_line()}, save_vstate::no);
        press(key_down);
        return page_.cursor().sub == &sub ? nullptr : page_.cursor().sub;
    }

    zq_uformat_viewer& page_;
    std::vector<viewer_pos> links_;
    std::map<std::string, int> folds_seen_;
    int lines_left_ = max_lines_of_page;
};

// Calls `visit` for no more than `count` items, spread evenly.
template <class Items, class Visitor> void visit_some(const Items& items, std::size_t count, Visitor visit) {
    for (std::size_t i = 0; i < items.size(); i += items.size() / count + 1)
        visit(items[i]);
}

void follow_links(started_program& program, zq_uformat_viewer& page) {
    visit_some(page_reader(page).read(), max_links_of_page, [&](const viewer_pos& link) {
        the_app().focus(page);
        if (page.goto_pos(link, save_vstate::no))
            program.press({key_enter});
    });
}

void visit_labels(started_program& program, zq_aviewer& page) {
    const auto symbols = page.analyser().symbols_by_name();
    visit_some(std::vector(symbols.begin(), symbols.end()), max_labels_visited, [&](const Symbol* label) {
        page.goto_address(label->location->addr);
        program.press({key_pgup});
    });
    // The symbol list, and for the label chosen there the cross references, the call chain and the register trace.
    program.press({key_f8, key_enter, 'x', key_esc, key_ctrl_t, key_right, key_esc, key_alt_q, key_ctrl_f});
}

void examine_page(started_program& program, zq_view& page) {
    the_app().focus(page);
    // A list of imports or exports is no viewer; there Enter leads to the image.
    program.press({key_ctrl_pgdn, key_pgup, key_enter});
    the_app().focus(page);
    if (auto* image = dynamic_cast<zq_aviewer*>(&page))
        visit_labels(program, *image);
    if (auto* viewer = dynamic_cast<zq_uformat_viewer*>(&page))
        follow_links(program, *viewer);
}

} // namespace

Analyser* analyser_of(zq_view& view) {
    return broadcast_msg(view, msg_get_analyser).data1.object<Analyser>();
}

void analyse(Analyser& analyser) {
    for (int slice = 0; slice < max_slices && analyser.is_active(); ++slice)
        analyser.analyse_slice();
}

void examine(started_program& program, zq_window& window, pages wanted) {
    if (Analyser* analyser = analyser_of(window))
        analyse_and_export(*analyser);
    std::vector<zq_view*> found;
    collect_pages(found, window);
    for (zq_view* page : found) {
        if (wanted == pages::all || dynamic_cast<zq_aviewer*>(page))
            examine_page(program, *page);
    }
}

} // namespace zq::fuzz
