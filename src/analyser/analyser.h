#pragma once
// The analysis engine of one image. It follows the code from the addresses that a format seeds, and keeps the labels,
// cross references, comments and types that it finds and that the user adds.

#include "analyser/adapters/analy_disassembler.h"
#include "analyser/model/analysis_state.h"
#include "analyser/model/instruction_map.h"
#include "analyser/string_detection.h"
#include "asm/assembler.h"
#include "core/bytes.h"
#include "core/object.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zq {

// For the status line: how many analyses are running, and what all of them have decoded since start-up.
inline int active_analyser_count = 0;
inline std::uint64_t decoded_instruction_count = 0;

enum class AddressProperty : std::uint8_t { valid, readable, writable, read_write, code, initialized };

enum class analyser_option : std::uint8_t { analyse_code = 1 };

struct instruction_text {
    std::string text;
    std::size_t size = 0; // 0 when nothing was decoded
};

// A format derives from this class, answers the questions that depend on the file, and seeds begin_analysis().
//
// An analyser that comes out of a state file knows no file and answers no questions: give it to adopt() of the live
// one. Operations on an address outside the image answer false or null and change nothing, unless they say otherwise.
// Location and Symbol pointers stay good until adopt().
class Analyser : public Object {
public:
    // Call it once create_address() and create_analy_disassembler() can answer.
    void init();
    void done() override;

    // --- What a format answers. The engine asks only about addresses of the format's own kind.

    // Address 0, of the kind that the format uses.
    virtual Address create_address() const = 0;
    virtual bool check_address(Address at, AddressProperty property) const = 0;
    virtual std::optional<file_offset> file_offset_of(Address at) const = 0;
    virtual Address address_at_file_offset(file_offset /*offset*/) const { return invalid_addr; }
    // The same for an offset in the file on disk, where the format reads a rearranged image of that.
    virtual Address address_at_real_file_offset(file_offset offset) const { return address_at_file_offset(offset); }

    // Gives the number of bytes read: fewer at the end of the file data, 0 where there is none.
    virtual std::size_t read_bytes(Address at, mutable_byte_span buffer) const = 0;

    // `at` if it lies in the image, else the next address that does; invalid when there is none.
    virtual Address next_valid_address(Address at) const { return validarea_.find_next(at); }
    virtual std::optional<std::string> section_name_of(Address /*at*/) const { return std::nullopt; }
    virtual bool has_option(analyser_option /*option*/) const { return true; }
    virtual owned<Assembler> create_assembler() const { return nullptr; }
    virtual std::string file_description() const { return "generic"; }
    virtual std::string_view type_name() const { return "generic"; }

    // --- Addresses

    // The address of the format's kind with this binary form.
    Address make_address(std::uint64_t value) const { return {kind_, value}; }
    CpuAddress cpu_address_of(Address at) const;
    Address address_of_cpu(CpuAddress cpu) const;

    bool is_valid_address(Address at) const { return has_property(at, AddressProperty::valid); }
    bool is_initialized(Address at) const { return has_property(at, AddressProperty::initialized); }

    // In a code section, and not known to be data.
    bool is_code_address(Address at) const;

    // The format fills the first two while it seeds.
    Area& validarea() { return validarea_; }
    Area& initialized() { return state_.initialized; }
    const Area& initialized() const { return state_.initialized; }
    const Area& explored() const { return state_.explored; }
    // The instructions explored since init() or adopt().
    const instruction_map& decoded() const { return decoded_; }

    // --- Locations. They and their comments may also lie outside the image, as at the end of a section.

    Location* find_location(Address at) const { return state_.locations.find(at); }

    // Null only for an address of another kind, the invalid one included.
    Location* find_or_create_location(Address at);
    Location* next_location(Address at) const { return state_.locations.next(at); }
    Location* previous_location(Address at) const { return state_.locations.previous(at); }

    // No more than `limit`.
    std::size_t distance_to_next_location(Address at, std::size_t limit) const;

    // The bytes that an instruction at `at` may take: up to the next location, passing over those that hold only cross
    // references, since the listing does not cut an instruction where an operand only suggested an address.
    std::size_t room_for_instruction(Address at) const;

    // The location before `at` that the listing shows a line for whatever lies around it.
    Location* previous_listed_location(Address at) const;
    void delete_location(Address at);
    std::size_t location_count() const { return state_.locations.size(); }

    // Control does not fall into `at` from the instruction before.
    void mark_flow_break(Address at);
    Location* function_of(Address at) const;
    const Symbol* label_at_or_before(Address at) const;

    // The data item that begins below `at` and covers it.
    Location* enclosing_data_location(Address at) const;

    void set_code_type(Address at, code_subtype subtype);
    void set_int_type(Address at, int_subtype subtype);
    void set_array_type(Address at, array_subtype subtype, std::size_t length);

    void add_comment_line(Address at, std::string_view text);
    void add_comment_lines(Address at, std::initializer_list<std::string_view> lines);
    void set_comments(Address at, CommentList lines);
    const CommentList& comments_at(Address at) const;

    // --- Labels. A name belongs to one address; asking for it at another answers false.

    // Keeps a label that is there already.
    bool add_label(Address at, std::string_view name, LabelKind kind, Location* function = nullptr);

    // add_label() with the name "PREFIX_ADDRESS".
    bool add_auto_label(Address at, std::string_view prefix, LabelKind kind, Location* function = nullptr);

    // Replaces a label that is there already.
    bool set_label(Address at, std::string_view name, LabelKind kind, Location* function = nullptr);
    void delete_label(Address at);

    const Symbol* label_at(Address at) const;
    const Symbol* find_symbol_by_name(std::string_view name) const { return state_.symbols.find(name); }

    // From the empty name these give the first and the last of all.
    const Symbol* next_symbol_by_name(std::string_view name) const;
    const Symbol* previous_symbol_by_name(std::string_view name) const;
    std::size_t symbol_count() const { return state_.symbols.size(); }

    // Valid until the labels change, which a slice may do.
    std::span<const Symbol* const> symbols_by_name() const { return state_.symbols.by_name(); }

    // --- Cross references

    // False also when `from` refers to `to` already; the kind then stays.
    bool add_xref(Address to, Address from, XrefKind kind);
    bool delete_xref(Address to, Address from);
    const xref_map& xrefs_at(Address to) const;

    // --- Exploration

    // A format seeds labels, comments and the queue, then calls this.
    virtual void begin_analysis();

    // Decodes a few instructions. False when there is nothing more to do.
    bool analyse_slice();

    // Explores a function at `at`, starting the analysis again if it has ended. False when `at` cannot be code.
    bool continue_at(Address at);

    // Only code is queued. With an invalid `function` it belongs to the one being explored.
    void queue_address(Address at, Address function);

    // Records that the current instruction may jump to `target`: cross reference, label and a place in the queue.
    void handle_jump(Address target);

    // Names and types the data of `size` bytes that the current instruction refers to.
    void handle_data_reference(Address at, std::size_t size, XrefKind kind);

    // Labels and types a string at `at` that ends before the next location. False when the bytes are none.
    bool make_data_string(Address at);

    // The instruction being explored.
    Address addr() const { return state_.sweep.addr; }
    bool is_active() const { return active_; }
    std::uint32_t ops_parsed() const { return state_.ops_parsed; }

    // --- Instructions

    // Null when the processor has none.
    Disassembler* disasm() const { return disasm_.get(); }
    std::size_t max_opcode_length() const { return max_opcode_length_; }

    // Decodes with disasm() from no more than `limit` bytes. Null without a disassembler or without a byte to read.
    instruction_record* decode_at(Address at, std::size_t limit = max_instruction_bytes) const;

    // In the compact form that the assembler reads.
    instruction_text disassembly_text(Address at) const;
    instruction_text disassembly_text_with_labels(Address at) const;

    // --- State

    listing_option options() const { return state_.mode; }
    void set_options(listing_option set, listing_option clear) { state_.mode = (state_.mode & ~clear) | set; }

    // Whether the user has changed something since the state was loaded or saved. store() does not clear it, since a
    // save can still fail after it: whoever saves calls set_dirty(false) once the file is written.
    bool is_dirty() const { return dirty_; }
    void set_dirty(bool dirty = true) { dirty_ = dirty; }

    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    // Takes over the analysis of a loaded analyser, in place of begin_analysis(). False, and no change, when that is of
    // another format, processor or address kind.
    [[nodiscard]] bool adopt(Analyser& stored);

protected:
    // Null when there is none for the processor; nothing is explored then.
    virtual owned<AnalyDisassembler> create_analy_disassembler() = 0;

    // A format that answers false fills validarea() in its init(), or overrides next_valid_address().
    virtual bool stores_validarea() const { return true; }

    // Before linking, a branch to another file points into its own instruction. Such a one is not followed.
    virtual bool is_linked() const { return true; }

private:
    static constexpr std::size_t max_instruction_bytes = 32;

    bool has_property(Address at, AddressProperty property) const {
        return at.kind() == kind_ && check_address(at, property);
    }
    void set_active(bool active);
    void set_type(Address at, LocationType type);
    void type_by_label(Location& location, LabelKind kind);
    instruction_record* decode_with(Disassembler& disassembler, Address at, std::size_t limit) const;
    std::optional<analy_string> string_at(Address at, std::size_t limit) const;
    bool mark_string(Address at, std::size_t limit);
    void restore_long_strings();

    void end_sweep();
    bool begin_sweep(Address at, Address function);
    void begin_next_sweep();
    void stop_analysis();
    void explore_instruction();
    bool explore_bundle(instruction_record& record, Address next);
    void handle_branch(BranchKind kind, const instruction_record& record, Address next);
    void handle_call(Address target);
    void name_function(Address at);
    bool name_wrapper(Address at, Address wrapped);
    void mark_data_reference(Address at, std::size_t size, XrefKind kind);
    void handle_code_offset(Address at);

    // Enough of a location to tell what an operand's guess added to it.
    struct location_outline {
        const Symbol* label = nullptr;
        std::size_t comments = 0;
        LocationType type;
    };
    location_outline outline_at(Address at) const;
    void remember_guess(Address at, const location_outline& before);
    void withdraw_guess(Address at);
    bool would_cross_instructions(Address at);
    bool begins_like_a_table(Address at) const;
    bool lies_inside_instruction(Address at);
    bool is_out_of_step_behind_code(Address at);
    bool is_out_of_step(Address from, Address at);
    // Where decoding from `from` reaches or passes `at`, and how many instructions it decoded in a row on the way.
    struct linear_decoding {
        Address end;
        std::size_t in_a_row = 0;
    };
    linear_decoding decode_linearly(Address from, Address at);
    bool falls_into_step(Address across, Address at);
    bool holds_data(Address from, Address end) const;
    Address end_of_data_before(Address from, Address at) const;
    bool ends_with_string(Address from, byte_span bytes) const;
    bool is_code_for_flow(Address at);
    const instruction_record* look_ahead(Address at) const;

    address_kind kind_ = address_kind::invalid;
    Area validarea_;
    analysis_state state_;

    // What an operand's guess made of a place in code, so that an instruction found to lie over it can take it back.
    struct operand_guess {
        const Symbol* label = nullptr; // that it gave
        bool commented = false;        // the empty line it put above that label
        LocationType type_before;
        std::optional<LocationType> type; // that it gave
    };

    // Neither is stored.
    instruction_map decoded_;
    std::map<Address, operand_guess> guesses_;

    bool active_ = false;
    bool dirty_ = false;

    owned<AnalyDisassembler> analy_disasm_;
    owned<Disassembler> disasm_;
    owned<Disassembler> look_ahead_disasm_; // so that looking at a target keeps the record of the instruction
    std::size_t max_opcode_length_ = 1;
};

} // namespace zq
