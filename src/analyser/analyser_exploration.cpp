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

constexpr std::string_view subroutine_rule = ";-----------------------";
constexpr std::string_view wrapper_rule = ";----------------------------------------------";

constexpr std::array typed_accesses = {int_subtype::byte, int_subtype::word, int_subtype::dword};

} // namespace

void Analyser::begin_analysis() {
    if (!has_option(analyser_option::analyse_code) || !disasm_)
        return;
    state_.ops_parsed = 0;
    begin_next_sweep();
    set_active(addr().is_valid() || !state_.addr_queue.empty());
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
    if (!is_code_address(at))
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
        if (met_known_code || !is_code_address(sweep.addr)) {
            const Address at = sweep.addr;
            end_sweep();
            if (!begin_sweep(at, invalid_addr))
                begin_next_sweep();
        }
        if (!sweep.addr.is_valid()) {
            if (state_.addr_queue.empty())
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
    if (next_explored == at || !is_code_address(at))
        return false;
    if (Location* const entry = find_or_create_location(function)) {
        entry->set_function(*entry);
        state_.cur_func = entry;
    }
    state_.sweep = {.addr = at, .first_explored = at, .last_explored = at, .next_explored = next_explored};
    return true;
}

void Analyser::begin_next_sweep() {
    end_sweep();
    for (int tried = 0; tried < queue_items_per_try && !state_.addr_queue.empty(); ++tried) {
        const AddressQueueItem item = state_.addr_queue.front();
        state_.addr_queue.pop_front();
        if (begin_sweep(item.addr, item.func))
            return;
    }
}

void Analyser::explore_instruction() {
    sweep_bounds& sweep = state_.sweep;
    instruction_record* const record = decode_with(*disasm_, sweep.addr, max_opcode_length_);
    ++state_.ops_parsed;
    ++decoded_instruction_count;

    const std::size_t size = record ? std::max<std::size_t>(disasm_->instruction_size(*record), 1) : 1;
    const Address next = sweep.addr.plus(static_cast<std::int64_t>(size));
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

void Analyser::handle_data_reference(Address at, std::size_t size, XrefKind kind) {
    if (!is_valid_address(at) || mark_string(at, max_string_length))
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

// An instruction that takes the address of code most likely names a function.
void Analyser::handle_code_offset(Address at) {
    if (add_auto_label(at, label_prefix::offset, LabelKind::function))
        add_comment_line(at, "");
    if (look_ahead(at)) {
        set_code_type(at, code_subtype::plain);
        queue_address(at, at);
    }
}

} // namespace zq
