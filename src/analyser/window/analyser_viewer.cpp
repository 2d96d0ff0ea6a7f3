#include "analyser/window/analyser_viewer.h"

#include "analyser/window/address_functions.h"
#include "analyser/window/analyser_commands.h"
#include "analyser/window/xref_dialog.h"
#include "core/log.h"
#include "core/numbers.h"
#include "eval/expression.h"
#include "ui/idle.h"

namespace zq {
namespace {

// About a millisecond of work: little enough for keys to be answered at once.
constexpr int slices_per_idle_step = 200;

constexpr eval_function_desc functions[] = {address_of_function, fileofs_function, addr_function};

} // namespace

void zq_aviewer::init(const bounds& area, std::string_view description, zq_streamfile& file, zq_format_group* group,
                      owned<Analyser> analyser, listing_range range) {
    zq_uformat_viewer::init(area, description, viewer_capability::edit_goto_search, file, group);
    set_search_modes(search_modes::all);
    analyser_ = std::move(analyser);
    analyser_->set_options(listing_option::reading, listing_option::none);
    listing_ = &add_sub<zq_analy_sub>(*analyser_, range);
    show_edit_bytes();
    idle_register(*this);
}

bool zq_aviewer::idle() {
    if (paused_ || !analyser_->is_active())
        return false;
    for (int slice = 0; slice < slices_per_idle_step && analyser_->is_active(); ++slice)
        analyser_->analyse_slice();
    if (!analyser_->is_active())
        log_finished();
    refresh();
    background_repaint.request();
    return true;
}

void zq_aviewer::log_finished() const {
    log_message(log_level::information, "%s: analyser finished after %d ops.", analyser_->file_description(),
                analyser_->ops_parsed());
}

void zq_aviewer::refresh() {
    listing_->output().invalidate_cache();
    mark_dirty();
}

void zq_aviewer::analysis_changed() {
    analyser_->set_dirty();
    refresh();
    // A new label or comment stands above the instruction, which may be in the top row.
    if (const Address at = current_address(); at.is_valid() && position_to_address(top()) == at)
        reposition(address_to_position(at).value_or(top()), cursor());
}

void zq_aviewer::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_get_analyser: msg.answer(static_cast<Object*>(analyser_.get())); return;
    case msg_get_local_menu: msg.answer(make_analyser_menu()); return;
    case msg_set_analyser:
        if (adopt_stored_analysis(msg.data1.object<Analyser>()))
            clear_msg(msg);
        return;
    case msg_goto_offset:
        if (goto_address(analyser_->address_at_real_file_offset(msg.data1.number<file_offset>()), save_vstate::no))
            clear_msg(msg);
        return;
    case msg_file_opened:
        if (!std::exchange(has_analysis_, true)) {
            begin_analysis();
            if (!analyser_->is_active()) // it had nothing to explore
                log_finished();
        }
        refresh();
        goto_address(current_address(), save_vstate::no); // the new banners may have pushed it off the screen
        break;
    case msg_content_changed: refresh(); break;
    case cmd_view_mode_entered:
    case cmd_edit_mode_entered: show_edit_bytes(); break;
    default:
        if (run_analyser_command(*this, msg.msg == msg_key_pressed ? analyser_command_for(*this, msg.key()) : msg.msg))
            clear_msg(msg);
    }
    zq_uformat_viewer::handle_msg(msg);
}

bool zq_aviewer::adopt_stored_analysis(Analyser* stored) {
    if (!stored || !analyser_->adopt(*stored))
        return false;
    has_analysis_ = true;
    // The cursor stands on the address column: without that it could go nowhere.
    analyser_->set_options(listing_option::addresses, listing_option::none);
    show_edit_bytes();
    return true;
}

void zq_aviewer::show_edit_bytes() {
    analyser_->set_options(listing_option::none, listing_option::edit_bytes);
    if (in_edit_mode())
        analyser_->set_options(listing_option::edit_bytes, listing_option::none);
    refresh();
}

key_label zq_aviewer::function_key(key_code key, bool execute) {
    if (key != key_f8)
        return zq_uformat_viewer::function_key(key, execute);
    if (execute)
        send_msg(*this, cmd_analyser_symbols);
    return "symbols";
}

// The bytes can change without a word to this viewer: on another page, in another window or on the disk.
void zq_aviewer::draw() {
    listing_->output().invalidate_cache();
    const viewer_pos before = cursor();
    zq_uformat_viewer::draw();
    // New lines above may have pushed the cursor's line out of the window, leaving the cursor on another address.
    if (is_listed_below_cursor(position_to_address(before)) && goto_pos(before, save_vstate::no))
        zq_uformat_viewer::draw();
}

// False for an address that has become part of a longer instruction or datum.
bool zq_aviewer::is_listed_below_cursor(Address at) const {
    if (!at.is_valid() || !current_address().is_valid())
        return false;
    line_locator line = cursor().line;
    while (listing_->address_of(line) < at && listing_->next_line(line, 1) > 0) {
        if (listing_->address_of(line) == at)
            return true;
    }
    return false;
}

void zq_aviewer::gain_focus() {
    refresh();
    zq_uformat_viewer::gain_focus();
}

void zq_aviewer::reload_palette() {
    zq_uformat_viewer::reload_palette();
    if (listing_)
        listing_->output().reload_palette();
}

Address zq_aviewer::position_to_address(const viewer_pos& pos) const {
    return pos.sub == listing_ ? listing_->address_of(pos.line) : invalid_addr;
}

std::optional<viewer_pos> zq_aviewer::address_to_position(Address at) const {
    return at.is_valid() ? std::optional(viewer_pos{listing_, zq_analy_sub::line_of({at})}) : std::nullopt;
}

bool zq_aviewer::goto_address(Address at, save_vstate save) {
    return analyser_->is_valid_address(at) && goto_pos(*address_to_position(at), save);
}

std::string zq_aviewer::position_indicator() {
    const Address at = current_address();
    if (!at.is_valid())
        return "?";
    const char* dirty = analyser_->is_dirty() ? " dirty" : "";
    const std::optional<file_offset> offset = current_file_offset();
    return offset ? fmt_string(" %y/@%08x%s ", at, *offset, dirty) : fmt_string(" %y%s ", at, dirty);
}

std::optional<file_offset> zq_aviewer::current_offset() {
    const std::optional<file_offset> of_edit_tag = zq_uformat_viewer::current_offset();
    return of_edit_tag ? of_edit_tag : pos_to_offset(cursor());
}

std::optional<file_offset> zq_aviewer::pos_to_offset(const viewer_pos& pos) {
    return pos.sub == listing_ ? listing_->line_to_offset(pos.line) : std::nullopt;
}

std::optional<viewer_pos> zq_aviewer::offset_to_pos(file_offset offset) {
    return address_to_position(analyser_->address_at_file_offset(offset));
}

// A number too wide for the image's addresses is no address of it, rather than the address of its low bits.
std::optional<viewer_pos> zq_aviewer::number_to_pos(qword number) {
    const Address at = analyser_->make_address(number);
    if (at.value() != number)
        throw eval_error(fmt_string("address %08qx is invalid", number));
    if (!analyser_->is_valid_address(at))
        throw eval_error(fmt_string("address %s is invalid", at.format_text(AddressFormat::zero_padded)));
    return address_to_position(at);
}

Address zq_aviewer::evaluate_address(std::string_view expression) {
    return position_to_address(number_to_pos(evaluate_expression(expression, *this).to_int()).value_or(viewer_pos{}));
}

bool zq_aviewer::evaluates_to(std::string_view expression, Address at) {
    const std::optional<viewer_pos> pos = text_to_pos(expression);
    return pos && position_to_address(*pos) == at;
}

// Not every label, and not every way of writing an address, is something that the evaluator can read.
std::string zq_aviewer::address_text(Address at) {
    if (const Symbol* label = analyser_->label_at(at); label && evaluates_to(label->name, at))
        return label->name;
    if (const Location* function = analyser_->function_of(at); function && function->label) {
        std::string text = fmt_string("%s+0%xh", function->label->name, at.difference(function->addr).value_or(0));
        if (evaluates_to(text, at))
            return text;
    }
    std::string text = at.format_text(AddressFormat::zero_padded | AddressFormat::suffix_h);
    return evaluates_to(text, at) ? text : fmt_string("0x%qx", at.value());
}

// An operand holds only an offset, so a place in another segment cannot be named.
std::optional<std::uint32_t> zq_aviewer::parse_address_text(std::string_view name) {
    try {
        const std::optional<eval_value> value = symbol_handler(name);
        const Address at = value ? analyser_->make_address(value->to_int()) : invalid_addr;
        if (at.is_valid() && at.segment() == current_address().segment())
            return low_dword(at.offset());
    } catch (const eval_error&) {
        // The assembler tells the user that it does not know the name.
    }
    return std::nullopt;
}

eval_function_table zq_aviewer::function_handler() const {
    return functions;
}

std::optional<eval_value> zq_aviewer::symbol_handler(std::string_view name) {
    if (name == "$")
        return eval_value::from_qword(current_address().value());
    if (const auto offset = name.starts_with('@') ? parse_digits(name.substr(1), decimal_base) : std::nullopt) {
        const Address at = analyser_->address_at_real_file_offset(*offset);
        if (!at.is_valid())
            throw eval_error(fmt_string("invalid offset: %08qx", *offset));
        return eval_value::from_qword(at.value());
    }
    if (const Symbol* label = analyser_->find_symbol_by_name(name))
        return eval_value::from_qword(label->location->addr.value());
    return zq_uformat_viewer::symbol_handler(name);
}

bool zq_aviewer::follow_link(line_locator target) {
    const Address at = listing_->address_of(target);
    switch (static_cast<listing_link>(target.extra)) {
    case listing_link::address: return goto_address(at);
    case listing_link::xrefs: show_xrefs(*this, at); return true;
    default: return false;
    }
}

} // namespace zq
