#pragma once
// The viewer of an analysis: shows its listing, runs it in idle time, and turns addresses into places and back.

#include "analyser/window/listing_sub.h"
#include "viewers/tagged/uformat_viewer.h"

namespace zq {

class zq_aviewer : public zq_uformat_viewer {
public:
    void init(const bounds& area, std::string_view description, zq_streamfile& file, zq_format_group* group,
              owned<Analyser> analyser, listing_range range);

    Analyser& analyser() const { return *analyser_; }
    zq_analy_sub& listing() const { return *listing_; }

    // Invalid while there is no cursor.
    Address current_address() const { return position_to_address(cursor()); }
    Address position_to_address(const viewer_pos& pos) const;
    std::optional<viewer_pos> address_to_position(Address at) const;
    // False for an address outside the image.
    bool goto_address(Address at, save_vstate save = save_vstate::yes);
    // The address that an expression names. Throws eval_error.
    Address evaluate_address(std::string_view expression);
    // An expression for the address, by a label where there is one.
    std::string address_text(Address at);
    // What a symbol stands for as an operand of the instruction under the cursor.
    std::optional<std::uint32_t> parse_address_text(std::string_view name);

    // The listing is to be made anew.
    void refresh();
    // The same after a change by the user, which is worth saving.
    void analysis_changed();
    void toggle_pause() { paused_ = !paused_; }

    bool idle() override;
    void handle_msg(view_msg& msg) override;
    key_label function_key(key_code key, bool execute) override;
    void draw() override;
    void gain_focus() override;
    void reload_palette() override;

    std::string position_indicator() override;
    std::optional<file_offset> current_offset() override;
    std::optional<file_offset> pos_to_offset(const viewer_pos& pos) override;
    std::optional<viewer_pos> offset_to_pos(file_offset offset) override;
    std::optional<viewer_pos> number_to_pos(qword number) override;

    // A format with functions of its own lists them together with those of address_functions.h.
    eval_function_table function_handler() const override;
    // "$" is the cursor's address, "@N" the address at the decimal file offset N, and a label its address.
    std::optional<eval_value> symbol_handler(std::string_view name) override;

protected:
    bool follow_link(line_locator target) override;
    // When the file has been opened and there was no stored analysis.
    virtual void begin_analysis() { analyser_->begin_analysis(); }

private:
    bool adopt_stored_analysis(Analyser* stored);
    void log_finished() const;
    void show_edit_bytes();
    bool is_listed_below_cursor(Address at) const;
    bool evaluates_to(std::string_view expression, Address at);

    owned<Analyser> analyser_;
    zq_analy_sub* listing_ = nullptr;
    bool has_analysis_ = false;
    bool paused_ = false;
};

} // namespace zq
