#include "formats/elf/elf.h"

#include "core/log.h"
#include "formats/common/image_page.h"
#include "formats/common/pages.h"
#include "formats/elf/elf_analyser.h"
#include "formats/elf/elf_pages.h"
#include "formats/elf/elf_relocations.h"

namespace zq {
namespace {

// A page holds a screenful of cells, and a file can ask for one with every 40 bytes.
constexpr std::size_t max_pages_of_a_kind = 500;

class zq_elf : public zq_format_group {
public:
    std::vector<zq_format_loc> format_locations() override { return {{"elf", 0, get_file().get_size()}}; }
};

owned<zq_view> elf_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    const bool has_image = elf.sections.first_address() < elf.sections.last_address();
    return has_image ? make_image_page<ElfAnalyser>(area, "elf", elf, file, group) : nullptr;
}

constexpr view_factory elf_pages[] = {elf_header_init, elf_section_headers_init, elf_program_headers_init,
                                      elf_image_init};

// `make_page` answers null for a section that gets none.
void add_section_pages(zq_format_group& group, decltype(&elf_symbol_table_init) make_page) {
    const bounds area{0, 0, group.width(), group.height()};
    std::size_t count = 0;
    for (std::size_t i = 1; i < group.get_shared_data<zq_elf_shared>().section_headers.size(); ++i) {
        owned<zq_view> page = make_page(area, group.get_file(), group, i);
        if (!page)
            continue;
        if (++count > max_pages_of_a_kind) {
            log_message(log_level::warning, "%s: ELF: too many tables, no pages from %s on",
                        group.get_file().get_filename(), page->description());
            return;
        }
        group.insert_view(std::move(page));
    }
}

} // namespace

owned<zq_view> elf_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    if (!is_elf_file(file))
        return nullptr;
    auto group = make_format_group<zq_elf>(area, "elf - unix exe/link format", file, parent);
    log_found_header(file, "ELF", 0);
    if (auto layer = elf_read_relocations(file, group->set_shared_data(read_elf(file))))
        group->lay_over_file(std::move(layer));
    group->create_views(elf_pages);
    add_section_pages(*group, elf_symbol_table_init);
    add_section_pages(*group, elf_relocation_table_init);
    return group;
}

} // namespace zq
