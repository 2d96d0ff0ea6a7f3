#pragma once
// An analyser over sections in memory, for testing the engine and what is built on it without a file format.

#include "analyser/adapters/analy_x86.h"
#include "analyser/analyser.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

struct flat_section {
    Address start;
    byte_vector bytes;
    bool is_code = true;
    std::size_t uninitialized_size = 0; // behind the bytes
};

// Its "file" is the sections' bytes one after the other; its entry point is the start of the first.
class flat_analyser : public Analyser {
public:
    static constexpr object_id_t class_id = make_id("TSTA");

    using adapter_maker = std::function<owned<AnalyDisassembler>(Analyser&)>;

    void init(std::vector<flat_section> sections, analy_x86_flag flags = analy_x86_flag::none);
    void init(std::vector<flat_section> sections, adapter_maker make_adapter);

    object_id_t object_id() const override { return class_id; }
    Address create_address() const override { return {sections_.front().start.kind(), 0}; }
    bool check_address(Address at, AddressProperty property) const override;
    std::optional<file_offset> file_offset_of(Address at) const override;
    std::size_t read_bytes(Address at, mutable_byte_span buffer) const override;
    void begin_analysis() override;

protected:
    owned<AnalyDisassembler> create_analy_disassembler() override { return make_adapter_(*this); }

private:
    const flat_section* section_of(Address at) const;

    std::vector<flat_section> sections_;
    adapter_maker make_adapter_;
};

// What nasm makes of `source`, as a flat binary.
byte_vector assemble(std::string_view source);

// Runs slices until there is nothing more to do.
void finish_analysis(Analyser& analyser);

// The lines of the text listing without its header; by default those of the whole image.
std::vector<std::string> listing_of(Analyser& analyser, Address start = invalid_addr, Address end = invalid_addr);

} // namespace zq::test
