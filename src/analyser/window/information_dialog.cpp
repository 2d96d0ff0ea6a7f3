/*
 * Shows the type, file, disassembler and counts of an analysis in a dialog. `show_information`
 * adds one text view to the dialog and runs it. That view holds only a pointer and asks the
 * analyser whenever its text is needed, so the analyser must outlive the dialog.
 */
#include "analyser/window/information_dialog.h"

#include "analyser/analyser.h"
#include "ui/widgets/form.h"

namespace zq {
namespace {

// The figures are read at every repaint, and a running analysis asks for those.
class AnalyserInformation : public zq_statictext {
public:
    void init(const bounds& area, const Analyser& analyser) {
        zq_statictext::init(area, {});
        set_resize_rule(stretch_with_owner);
        analyser_ = &analyser;
    }

    std::string get_text() const override {
        // There may be no disassembler; a null pointer is shown as "?".
        const Disassembler* disassembler = analyser_->disasm();
        return fmt_string("Analyser statistics:\n====================\n\nType: %s\nFile: %s\nUsing disassembler: %s\n\n"
                          "Known locations: %d\nKnown symbols: %d\n\n",
                          analyser_->type_name(), analyser_->file_description(),
                          disassembler ? disassembler->name() : "?", analyser_->location_count(),
                          analyser_->symbol_count());
    }

    void redraw() override {
        mark_dirty();
        zq_statictext::redraw();
    }

private:
    const Analyser* analyser_ = nullptr;
};

} // namespace

view_size large_dialog_size() {
    // Multiplying before dividing keeps the integer loss below one cell: 80 columns give 400 / 6 =
    // 66, and 25 rows give 125 / 6 = 20.
    const auto five_sixths = [](int length) { return length * 5 / 6; };
    return {five_sixths(application->width()), five_sixths(application->height())};
}

void show_information(const Analyser& analyser) {
    const owned<zq_dialog> dialog = make_dialog(large_dialog_size(), "Analyser information");
    dialog->add<AnalyserInformation>(dialog->client_area(), analyser);
    dialog->run_dialog();
}

} // namespace zq
