/*
 * Sets the analyser up on the relocated image and seeds it with the addresses where execution is
 * known to begin. starting_points gathers these from the shared LE data, initial_address picks one
 * of them, and begin_analysis queues them once the objects are registered as sections. init has to
 * come first, because the other methods reach the LE data through the pointer that it stores, and
 * that data must outlive the analyser.
 */
#include "formats/le/le_analyser.h"

#include "analyser/adapters/analy_x86.h"
#include "asm/x86/x86asm.h"
#include "core/format.h"

namespace zq {
namespace {

struct starting_point {
    Address address;
    std::string_view banner;
    std::string_view label;
    bool may_be_data = false;
};

std::vector<starting_point> starting_points(const zq_le_shared& le) {
    const vxd_descriptor vxd = le.vxd.value_or(vxd_descriptor{});
    // The program entry stands last because initial_address takes the last point that is left.
    // Before it, the control procedure outranks the PM one, and that the V86 one.
    std::vector<starting_point> points{
        {vxd.v86_control, ";  VxD V86-control procedure", "VxD_v86_control"},
        {vxd.pm_control, ";  VxD PM-control procedure", "VxD_pm_control"},
        {vxd.control, ";  VxD control procedure", "VxD_control"},
        {le.entry(), ";  program entry point", "entrypoint", true},
    };
    std::erase_if(points, [](const starting_point& point) { return !point.address.is_valid(); });
    return points;
}

} // namespace

void LEAnalyser::init(const zq_le_shared& le, zq_streamfile& file) {
    le_ = &le;
    format_analyser::init(file, address_kind::x86_flat32, le.sections);
}

// The entry point, or else a control procedure.
Address LEAnalyser::initial_address() const {
    const std::vector<starting_point> points = starting_points(*le_);
    return points.empty() ? invalid_addr : points.back().address;
}

Address LEAnalyser::address_at_real_file_offset(file_offset offset) const {
    const std::optional<file_offset> image_offset = le_->page_file->unmap_offset(offset);
    return image_offset ? address_at_file_offset(*image_offset) : invalid_addr;
}

owned<Assembler> LEAnalyser::create_assembler() const {
    return make<x86asm>(x86_mode32);
}

owned<AnalyDisassembler> LEAnalyser::create_analy_disassembler() {
    return make<AnalyX86Disassembler>(*this, le_->vxd ? analy_x86_flag::vxd_calls : analy_x86_flag::none);
}

void LEAnalyser::begin_analysis() {
    add_objects();
    for (const starting_point& point : starting_points(*le_)) {
        // Just the program entry asks label_kind_at what lies there; the procedures of a VxD are
        // labelled as functions outright.
        const LabelKind kind = point.may_be_data ? label_kind_at(point.address) : LabelKind::function;
        queue_address(point.address, point.address);
        add_entry_banner(point.address, point.banner, point.label, kind);
    }
    Analyser::begin_analysis();
}

void LEAnalyser::add_objects() {
    for (std::size_t i = 0; i < le_->objects.size(); ++i) {
        // Section i belongs to object i because lay_out_objects adds one section per object, even
        // for an empty one.
        const image_section& section = sections().sections()[i];
        add_section(i + 1, section, {section.start.value(), section.size, std::nullopt},
                    fmt_string(" USE%d", le_->objects[i].code_bits()));
    }
}

} // namespace zq
