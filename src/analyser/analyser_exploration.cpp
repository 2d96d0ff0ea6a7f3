// How the analyser follows code. A sweep decodes instruction after instruction until the flow ends or meets code that
// is known; the targets of branches wait in a queue for sweeps of their own.

#include "analyser/analyser.h"
#include "analyser/label_names.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::uint32_t instructions_per_slice = 10;

// Late in an analysis nearly all that is queued is known already; one slice does not wade through all of it.
constexpr int queue_items_per_try = 256;

// Wrappers of wrappers must not make ever longer names.
constexpr std::size_t max_wrapped_name = 255;

// Decoding known code from this far back falls into step with the instructions that really lie there, and does so
// within this many instructions.
constexpr std::int64_t linear_look_back = 256;
constexpr std::size_t steps_to_fall_in = 1;

// Behind fill the decoding loses a function's first instruction or two and then falls into step with it; data decoded
// from two places a byte apart stays apart. This many instructions of either are decoded to tell.
constexpr std::size_t steps_to_join = 8;

// The instructions of a guess's flow that are compared with the known code before it is explored.
constexpr std::size_t guess_look_ahead = 32;

constexpr std::string_view subroutine_rule = ";-----------------------";
constexpr std::string_view wrapper_rule = ";----------------------------------------------";

// What compilers put between functions, and between a string and the function that follows it.
constexpr std::array<std::uint8_t, 3> alignment_fill = {0x00, 0x90, 0xcc};

// A runtime marks its handlers with printable bytes, not always ended by a NUL; fewer than this many are taken as
// code.
constexpr std::size_t shortest_marker = 4;

// A string before a function is looked for where its last this many bytes may begin, each with a printable character:
// the tail of a longer text is a text too.
constexpr std::size_t string_look_back = 64;
constexpr std::uint8_t first_printable = 0x20;
constexpr std::uint8_t last_printable = 0x7e;

// No compiler begins a function by adding to or from the memory that eax points at, which is what a table of zeros or
// of small numbers decodes as: `00` opens `add r/m8, r8`, and `01 00` to `03 00` are the other adds through [eax].
constexpr std::uint8_t zero_byte = 0x00;
constexpr std::uint8_t last_add_through_eax = 0x03;

constexpr std::array typed_accesses = {int_subtype::byte, int_subtype::word, int_subtype::dword};

bool is_fill(std::uint8_t byte) {
    return std::ranges::find(alignment_fill, byte) != alignment_fill.end();
}

bool is_printable(std::uint8_t byte) {
    return byte >= first_printable && byte <= last_printable;
}

// Whether the bytes are nothing but fill and markers.
bool is_fill_and_markers(byte_span bytes) {
    std::size_t marker = 0;
    for (const std::uint8_t byte : bytes) {
        if (is_printable(byte)) {
            ++marker;
            continue;
        }
        if (!is_fill(byte) || (marker != 0 && marker < shortest_marker))
            return false;
        marker = 0;
    }
    return marker == 0 || marker >= shortest_marker;
}

// The later of `from` and the place that far back from `at`.
Address within_look_back(Address from, Address at) {
    const Address far_back = at.plus(-linear_look_back);
    return far_back.is_valid() && from < far_back ? far_back : from;
}

// At least 1, so that the analysis moves on.
std::size_t instruction_size(const Disassembler& disassembler, const instruction_record& record) {
    return std::max<std::size_t>(disassembler.instruction_size(record), 1);
}

} // namespace

void Analyser::begin_analysis() {
    if (!has_option(analyser_option::analyse_code) || !disasm_)
        return;
    state_.ops_parsed = 0;
    begin_next_sweep();
    set_active(addr().is_valid() || state_.has_queued());
}

bool Analyser::continue_at(Address at) {
    if (!has_property(at, AddressProperty::code) || !has_option(analyser_option::analyse_code))
        return false;
    if (disasm_) {
        set_code_type(at, code_subtype::function_entry);
        queue_address(at, at);
        if (!active_)
            Analyser::begin_analysis();
    }
    return true;
}

void Analyser::stop_analysis() {
    state_.cur_func = nullptr;
    set_active(false);
}

void Analyser::queue_address(Address at, Address function) {
    if (!is_code_for_flow(at))
        return;
    if (!function.is_valid() && state_.cur_func)
        function = state_.cur_func->addr;
    state_.addr_queue.push_back({at, function});
}

bool Analyser::analyse_slice() {
    if (!active_)
        return false;
    const sweep_bounds& sweep = state_.sweep;
    do {
        const bool met_known_code = sweep.next_explored.is_valid() && sweep.addr >= sweep.next_explored;
        if (met_known_code || !is_code_for_flow(sweep.addr)) {
            const Address at = sweep.addr;
            end_sweep();
            if (!begin_sweep(at, invalid_addr))
                begin_next_sweep();
        }
        if (!sweep.addr.is_valid()) {
            if (!state_.has_queued())
                stop_analysis();
            return active_;
        }
        explore_instruction();
    } while (state_.ops_parsed % instructions_per_slice != 0);
    return true;
}

void Analyser::end_sweep() {
    state_.explored.add(state_.sweep.first_explored, state_.sweep.last_explored);
    state_.sweep = {};
}

bool Analyser::begin_sweep(Address at, Address function) {
    const Address next_explored = state_.explored.find_next(at);
    if (next_explored == at || !is_code_for_flow(at))
        return false;
    if (Location* const entry = find_or_create_location(function)) {
        entry->set_function(*entry);
        state_.cur_func = entry;
    }
    state_.sweep = {.addr = at, .first_explored = at, .last_explored = at, .next_explored = next_explored};
    return true;
}

// A suggested function is judged only when the flow has nothing more to explore, so that the entry points, the symbols
// and all the code they lead to are known and can speak against it.
void Analyser::begin_next_sweep() {
    end_sweep();
    for (int tried = 0; tried < queue_items_per_try && state_.has_queued(); ++tried) {
        if (!state_.addr_queue.empty()) {
            const AddressQueueItem item = state_.addr_queue.front();
            state_.addr_queue.pop_front();
            if (begin_sweep(item.addr, item.func))
                return;
            continue;
        }
        const Address suggested = state_.suggested.front();
        state_.suggested.pop_front();
        if (begins_like_a_table(suggested) || lies_inside_instruction(suggested) ||
            is_out_of_step_behind_code(suggested) || would_cross_instructions(suggested))
            withdraw_guess(suggested);
        else if (begin_sweep(suggested, suggested))
            return;
    }
}

// Whether the bytes at `at` begin the way a table of zeros or small numbers does, and so the way no function does.
bool Analyser::begins_like_a_table(Address at) const {
    std::array<std::uint8_t, 2> bytes{};
    if (read_bytes(at, bytes) != bytes.size())
        return false;
    return bytes[0] == zero_byte || (bytes[0] <= last_add_through_eax && bytes[1] == zero_byte);
}

// Whether `at` lies inside an instruction of explored code. A loaded analysis knows its explored code but not where
// each instruction begins; the code is decoded again there.
bool Analyser::lies_inside_instruction(Address at) {
    if (decoded_.begins_instruction(at))
        return false;
    if (decoded_.is_inside_instruction(at))
        return true;
    const auto known = state_.explored.find_node(at);
    return known && is_out_of_step(known->start, at);
}

// Whether the bytes before `at`, decoded in step from where the explored code before it ends, run across `at`. Where
// no code is known before it in its section, the section's start stands for that. Data says that the bytes it takes are
// no code: data stands before functions too, and holds nothing against them. So decoding starts behind what the
// analysis has typed as data, and a string, fill or a marker just before `at` is taken as data.
bool Analyser::is_out_of_step_behind_code(Address at) {
    Address from = state_.explored.find_prev(at);
    if (const auto section = validarea_.find_node(at); section && (!from.is_valid() || from < section->start))
        from = section->start;
    if (!from.is_valid())
        return false;
    if (const Address data_end = end_of_data_before(from, at); data_end.is_valid())
        from = data_end;
    if (!(from < at))
        return false;
    const linear_decoding decoding = decode_linearly(from, at);
    if (decoding.end == at || decoding.in_a_row <= steps_to_fall_in)
        return false;
    return !(holds_data(from, at) && falls_into_step(decoding.end, at));
}

// Whether the bytes from `from` up to `end` are fill and markers, or end with a string and perhaps fill.
bool Analyser::holds_data(Address from, Address end) const {
    from = within_look_back(from, end);
    std::array<std::uint8_t, static_cast<std::size_t>(linear_look_back)> buffer;
    const std::size_t wanted = static_cast<std::size_t>(std::max<std::int64_t>(end.difference(from).value_or(0), 0));
    const std::span bytes = std::span(buffer).first(read_bytes(from, std::span(buffer).first(wanted)));
    return (bytes.size() == wanted && is_fill_and_markers(bytes)) || ends_with_string(from, bytes);
}

// Whether the code from `from` on, decoded one instruction after the other, has none that begins at `at`.
bool Analyser::is_out_of_step(Address from, Address at) {
    const linear_decoding decoding = decode_linearly(from, at);
    return decoding.end != at && decoding.in_a_row > steps_to_fall_in;
}

// Decoding starts far enough back to fall into step, and behind bytes that are no instruction, perhaps one that the
// decoder does not know, the step is trusted only after a few instructions.
Analyser::linear_decoding Analyser::decode_linearly(Address from, Address at) {
    const Address start = within_look_back(from, at);
    linear_decoding decoding{.end = start, .in_a_row = start == from ? steps_to_fall_in : 0};
    while (decoding.end.is_valid() && decoding.end < at) {
        const instruction_record* const record = look_ahead(decoding.end);
        decoding.in_a_row = record ? decoding.in_a_row + 1 : 0;
        decoding.end =
            decoding.end.plus(static_cast<std::int64_t>(record ? instruction_size(*look_ahead_disasm_, *record) : 1));
    }
    return decoding;
}

// Whether the decoding from `at` and the one that ran across it up to `across` meet within a few instructions.
bool Analyser::falls_into_step(Address across, Address at) {
    if (!across.is_valid())
        return false;
    for (std::size_t step = 0; step < steps_to_join && at != across; ++step) {
        Address& behind = at < across ? at : across;
        const instruction_record* const record = look_ahead(behind);
        if (!record)
            return false;
        behind = behind.plus(static_cast<std::int64_t>(instruction_size(*look_ahead_disasm_, *record)));
        if (!behind.is_valid())
            return false;
    }
    return at == across;
}

// Behind the last place from `from` on that the analysis has typed as data and that ends before `at`; invalid when
// there is none.
Address Analyser::end_of_data_before(Address from, Address at) const {
    from = within_look_back(from, at);
    for (const Location* location = previous_location(at); location && location->addr >= from;
         location = previous_location(location->addr)) {
        if (!location->type.is_data())
            continue;
        const Address end = location->addr.plus(std::max<std::int64_t>(location->type.length, 1));
        if (end.is_valid() && end <= at)
            return end;
    }
    return invalid_addr;
}

// Whether `bytes`, read at `from`, end with a string and perhaps fill.
bool Analyser::ends_with_string(Address from, byte_span bytes) const {
    // A string's terminator is fill too.
    std::size_t fill = bytes.size();
    while (fill > 0 && is_fill(bytes[fill - 1]))
        --fill;
    for (std::size_t start = fill > string_look_back ? fill - string_look_back : 0; start < fill; ++start) {
        if (!is_printable(bytes[start]))
            continue;
        if (const auto string = string_at(from.plus(static_cast<std::int64_t>(start)), bytes.size() - start);
            string && start + string->length >= fill)
            return true;
    }
    return false;
}

// Whether the flow from a guess, up to its end or to where it falls into step with known code, would decode over an
// instruction known already.
bool Analyser::would_cross_instructions(Address at) {
    for (std::size_t count = 0; count < guess_look_ahead && at.is_valid() && !decoded_.begins_instruction(at);
         ++count) {
        const instruction_record* const record = look_ahead(at);
        if (!record)
            return false;
        const std::size_t size = instruction_size(*look_ahead_disasm_, *record);
        if (decoded_.overlaps_instruction(at, size))
            return true;
        if (const BranchKind kind = analy_disasm_->branch_kind(*record);
            kind == BranchKind::jump || kind == BranchKind::ret)
            return false;
        at = at.plus(static_cast<std::int64_t>(size));
    }
    return false;
}

void Analyser::explore_instruction() {
    sweep_bounds& sweep = state_.sweep;
    instruction_record* const record = decode_with(*disasm_, sweep.addr, max_opcode_length_);
    ++state_.ops_parsed;
    ++decoded_instruction_count;

    const std::size_t size = record ? instruction_size(*disasm_, *record) : 1;
    const Address next = sweep.addr.plus(static_cast<std::int64_t>(size));
    decoded_.add_instruction(sweep.addr, size);
    // The flow wins over what an operand only suggested inside the instruction.
    while (const auto guess = decoded_.guess_inside(sweep.addr, size))
        withdraw_guess(*guess);
    // The last instruction of a segment counts as explored too, or a jump to itself would never end.
    sweep.last_explored = next.is_valid() ? next : sweep.addr.segment_end();

    if (!record || !disasm_->is_valid_instruction(*record)) {
        mark_flow_break(next);
        begin_next_sweep();
    } else if (explore_bundle(*record, next) && next.is_valid()) {
        sweep.addr = next;
    } else {
        begin_next_sweep();
    }
}

// Answers whether the flow goes on to `next`, the address behind the record.
bool Analyser::explore_bundle(instruction_record& record, Address next) {
    bool flows_on = true;
    do {
        const BranchKind kind = analy_disasm_->branch_kind(record);
        // First, so that a jump to `next` itself takes the mark away again with its label.
        if (kind == BranchKind::jump || kind == BranchKind::ret) {
            mark_flow_break(next);
            flows_on = false;
        }
        if (kind == BranchKind::none)
            analy_disasm_->examine_operands(record);
        else if (kind != BranchKind::ret)
            handle_branch(kind, record, next);
    } while (disasm_->next_in_bundle(record));
    return flows_on;
}

void Analyser::handle_branch(BranchKind kind, const instruction_record& record, Address next) {
    const Address target = analy_disasm_->branch_target(record, kind, target_checking::on);
    if (addr() < target && target < next && !is_linked())
        return;
    if (kind == BranchKind::call)
        handle_call(target);
    else
        handle_jump(target);
}

void Analyser::handle_jump(Address target) {
    add_xref(target, addr(), XrefKind::jump);
    if (add_auto_label(target, label_prefix::loc, LabelKind::location, state_.cur_func))
        add_comment_line(target, "");
    queue_address(target, invalid_addr);
}

void Analyser::handle_call(Address target) {
    add_xref(target, addr(), XrefKind::call);
    if (!label_at(target))
        name_function(target);
    queue_address(target, target);
}

// The first instruction tells a stub and a wrapper from a subroutine.
void Analyser::name_function(Address at) {
    const instruction_record* const first = look_ahead(at);
    const BranchKind kind = first ? analy_disasm_->branch_kind(*first) : BranchKind::none;
    if (kind == BranchKind::jump && name_wrapper(at, analy_disasm_->branch_target(*first, kind, target_checking::off)))
        return;

    if (!add_auto_label(at, kind == BranchKind::ret ? label_prefix::stub : label_prefix::sub, LabelKind::function))
        return;
    add_comment_lines(at, {"", subroutine_rule, ";  S U B R O U T I N E", subroutine_rule});
    if (state_.cur_func && state_.cur_func->addr == at)
        add_comment_line(at, ";  (recursive)");
}

bool Analyser::name_wrapper(Address at, Address wrapped) {
    if (!wrapped.is_valid())
        return false;
    const Symbol* const label = label_at(wrapped);
    const std::string name = label ? label->name.substr(0, max_wrapped_name) : wrapped.format_text();
    if (add_auto_label(at, std::string(label_prefix::wrapper) + '_' + name, LabelKind::function)) {
        const std::string banner = (label ? ";  W R A P P E R for " : ";  W R A P P E R for address ") + name;
        add_comment_lines(at, {"", wrapper_rule, banner, wrapper_rule});
    }
    return true;
}

// Null unless a valid instruction lies at `at`.
const instruction_record* Analyser::look_ahead(Address at) const {
    if (!is_code_address(at))
        return nullptr;
    const instruction_record* const record = decode_with(*look_ahead_disasm_, at, max_opcode_length_);
    return record && look_ahead_disasm_->is_valid_instruction(*record) ? record : nullptr;
}

// An operand only suggests that `at` is an address. Where an instruction is known to lie over it, the guess yields and
// keeps no more than the cross reference that the adapter gives it; what it makes of a place in code is remembered, so
// that an instruction found later can take it back.
void Analyser::handle_data_reference(Address at, std::size_t size, XrefKind kind) {
    if (!is_valid_address(at))
        return;
    // Most references lead to data, where no instruction is decoded: they need not look for one.
    if (!has_property(at, AddressProperty::code)) {
        mark_data_reference(at, size, kind);
        return;
    }
    if (lies_inside_instruction(at))
        return;
    // An instruction begins there: an operand may name it, but not make it data.
    if (decoded_.begins_instruction(at)) {
        if (kind == XrefKind::offset && is_code_address(at))
            handle_code_offset(at);
        return;
    }
    const location_outline before = outline_at(at);
    mark_data_reference(at, size, kind);
    remember_guess(at, before);
}

// Code, or made data by nothing but an operand's guess, which a flow that reaches it takes back.
bool Analyser::is_code_for_flow(Address at) {
    if (is_code_address(at))
        return true;
    const auto guess = guesses_.find(at);
    if (guess == guesses_.end() || !guess->second.type || !guess->second.type->is_data())
        return false;
    withdraw_guess(at);
    return is_code_address(at);
}

void Analyser::mark_data_reference(Address at, std::size_t size, XrefKind kind) {
    if (mark_string(at, max_string_length))
        return;
    if (kind == XrefKind::offset && is_code_address(at)) {
        handle_code_offset(at);
        return;
    }
    if (const auto subtype = std::ranges::find(typed_accesses, size, size_of);
        kind != XrefKind::offset && subtype != typed_accesses.end())
        set_int_type(at, *subtype);
    add_auto_label(at, is_initialized(at) ? label_prefix::data : label_prefix::uninitialized_data, LabelKind::data);
}

// An instruction that takes the address of code most likely names a function. Whether it does is asked again when it
// leaves the queue, since the code around it may be known by then.
void Analyser::handle_code_offset(Address at) {
    if (add_auto_label(at, label_prefix::offset, LabelKind::function))
        add_comment_line(at, "");
    if (look_ahead(at)) {
        set_code_type(at, code_subtype::plain);
        state_.suggested.push_back(at);
    }
}

Analyser::location_outline Analyser::outline_at(Address at) const {
    const Location* const location = find_location(at);
    return location ? location_outline{location->label, location->comments.size(), location->type} : location_outline{};
}

void Analyser::remember_guess(Address at, const location_outline& before) {
    const location_outline after = outline_at(at);
    operand_guess made{.type_before = before.type};
    if (!before.label)
        made.label = after.label;
    made.commented = after.comments > before.comments;
    if (after.type != before.type)
        made.type = after.type;
    if (!made.label && !made.commented && !made.type)
        return;

    if (const auto [known, added] = guesses_.try_emplace(at, made); !added) {
        operand_guess& guess = known->second;
        guess.label = guess.label ? guess.label : made.label;
        guess.commented = guess.commented || made.commented;
        if (made.type) {
            guess.type_before = guess.type ? guess.type_before : made.type_before;
            guess.type = made.type;
        }
    }
    decoded_.add_guess(at);
}

// Leaves the cross references. What the user has changed since stays too.
void Analyser::withdraw_guess(Address at) {
    decoded_.remove_guess(at);
    const auto found = guesses_.find(at);
    Location* const location = find_location(at);
    if (found == guesses_.end() || !location)
        return;
    const operand_guess guess = found->second;
    guesses_.erase(found);

    if (guess.label && location->label == guess.label)
        delete_label(at);
    if (guess.commented && !location->comments.empty() && location->comments.back().empty())
        location->comments.pop_back();
    if (guess.type && location->type == *guess.type)
        location->type = guess.type_before;
    // Explored already, it has made itself the start of a function.
    if (location->function == location && location->flags == location_flag::function_set) {
        location->function = nullptr;
        location->flags = location_flag::none;
    }
}

} // namespace zq
