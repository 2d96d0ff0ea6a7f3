#include "analyser/sample_image.h"

#include "core/format.h"

#include <utility>

namespace zq::test {

std::vector<flat_section> image_of(std::string_view code, std::string_view data) {
    return {{at(code_start), assemble(fmt_string("bits 32\norg %d\n%s\n", code_start, code))},
            {at(data_start), assemble(data), false, 8}};
}

const std::vector<flat_section>& sample_image() {
    static const auto image = image_of(R"(
            push 0x8000
            call worker
            call nothing
            call thunk
            call [0x8010]
            mov [0x8016], ax
            cmp byte [0x8014], 1
            push callback
            ret
            db 0xcc
worker:     dec ecx
            jz .done
            call worker
.done:      ret 4
nothing:    ret
thunk:      jmp [0x8010]
callback:   jmp short nothing
    )",
                                       R"(
            db 'hello "big" all', 0
            dd 0x00001234
            db 1, 2
    )");
    return image;
}

owned<flat_analyser> analysed(std::vector<flat_section> image, analy_x86_flag flags) {
    auto analyser = make<flat_analyser>(std::move(image), flags);
    analyser->set_options(listing_option::reading, listing_option::none);
    analyser->begin_analysis();
    finish_analysis(*analyser);
    return analyser;
}

std::string label_name(const Analyser& analyser, Address where) {
    const Symbol* const label = analyser.label_at(where);
    return label ? label->name : "";
}

} // namespace zq::test
