#pragma once
// Small images that the analyser's tests share.

#include "support/analyser/flat_analyser.h"

namespace zq::test {

constexpr Address at(std::uint32_t value) {
    return AddressX86Flat32(value);
}

inline constexpr std::uint32_t code_start = 0x1000;
inline constexpr std::uint32_t data_start = 0x8000;

// 32-bit code at `code_start`; `data` at `data_start`, with eight uninitialised bytes behind it.
std::vector<flat_section> image_of(std::string_view code, std::string_view data = "db 0");

// A program with one of everything that the analysis recognises.
const std::vector<flat_section>& sample_image();

// Analysed to the end, with the options of the window.
owned<flat_analyser> analysed(std::vector<flat_section> image, analy_x86_flag flags = analy_x86_flag::none);

// Empty when there is none.
std::string label_name(const Analyser& analyser, Address where);

} // namespace zq::test
