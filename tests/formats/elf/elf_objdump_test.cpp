// Real i386 libraries. Their position-independent code is based at 0, so many of its numbers look like addresses of
// code: the GOT offset behind each call of the PC thunk, sizes, masks.

#include "analyser/output/line_generator.h"
#include "core/streams/memory_file.h"
#include "formats/elf/elf_analyser.h"
#include "support/analyser/flat_analyser.h"
#include "support/files.h"
#include "support/objdump.h"
#include "support/ui/running_ui.h"

#include <gmock/gmock.h>
#include <set>

namespace zq::test {
namespace {

using testing::IsEmpty;

struct i386_library : testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(lib32, i386_library,
                         testing::Values("/usr/lib32/libthread_db.so.1", "/usr/lib32/libresolv.so.2",
                                         "/usr/lib32/libnsl.so.1", "/usr/lib32/ld-linux.so.2",
                                         "/usr/lib32/libstdc++.so.6", "/usr/lib32/libgcc_s.so.1"),
                         [](const auto& path) { return std::to_string(path.index); });

TEST_P(i386_library, explores_and_lists_instructions_only_where_objdump_finds_them) {
    const running_ui ui;
    const std::string image = read_file(GetParam());
    const auto file = make<zq_memmap_file>(bytes_of(image));
    const zq_elf_shared elf = read_elf(*file);
    const auto analyser = make<ElfAnalyser>(elf, *file);
    analyser->begin_analysis();
    finish_analysis(*analyser);

    std::set<std::uint64_t> starts;
    for (const dumped_instruction& instruction : objdump_instructions("objdump", {GetParam()}))
        starts.insert(instruction.address);
    const auto misplaced = [&](Address at) { return starts.contains(at.value()) ? "" : at.format_text() + ' '; };

    std::string explored_apart;
    std::string listed_apart;
    std::size_t explored = 0;
    for (const address_interval& interval : analyser->explored().intervals()) {
        for (Address at = interval.start; at < interval.end; at = at.plus(1)) {
            if (analyser->decoded().begins_instruction(at)) {
                ++explored;
                explored_apart += misplaced(at);
            }
        }
        // glibc jumps over a lock prefix where it runs single-threaded, and the listing shows both instructions.
        for (Address at = interval.start; at.is_valid() && at < interval.end;) {
            if (!std::ranges::any_of(analyser->xrefs_at(at),
                                     [](const auto& xref) { return xref.second == XrefKind::jump; }))
                listed_apart += misplaced(at);
            at = generate_lines(*analyser, at, instruction_style::plain).next;
        }
    }
    EXPECT_GT(explored, starts.size() / 2);
    EXPECT_THAT(explored_apart, IsEmpty());
    EXPECT_THAT(listed_apart, IsEmpty());
}

} // namespace
} // namespace zq::test
