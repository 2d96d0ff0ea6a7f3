#include "analyser/sample_image.h"
#include "core/byte_order.h"
#include "core/format.h"
#include "support/files.h"

#include <gmock/gmock.h>

namespace zq::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr auto segmented16 = analy_x86_flag::code16 | analy_x86_flag::segmented;

TEST(exploration, names_and_cross_references_all_that_the_entry_point_reaches) {
    std::string listing = "\n";
    for (const std::string& line : listing_of(*analysed(sample_image())))
        listing += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    EXPECT_EQ(listing, R"(
    1000 ! entrypoint:
    .... !   push    strz_hello__big__all_8000<00008000h>
    1005 !   call    sub_102e<0000102eh>
    100a !   call    stub_1039<00001039h>
    100f !   call    wrapper_8010_103a<0000103ah>
    1014 !   call    dword ptr [data_8010<00008010h>]
    101a !   mov     [?data_8016<00008016h>], ax
    1020 !   cmp     byte ptr [data_8014<00008014h>], 1
    1027 !   push    offset_1040<00001040h>
    102c !   ret
    102d     int     3
    102e !
    .... ! ;-----------------------
    .... ! ;  S U B R O U T I N E
    .... ! ;-----------------------
    .... ! sub_102e:                       ;xref c1005<00001005h> c1031<00001031h>
    .... !   dec     ecx
    102f !   jz      loc_1036<00001036h>
    1031 !   call    sub_102e<0000102eh>
    1036 !
    .... ! loc_1036:                       ;xref j102f<0000102fh>
    .... !   ret     4
    1039 !
    .... ! ;-----------------------
    .... ! ;  S U B R O U T I N E
    .... ! ;-----------------------
    .... ! stub_1039:                      ;xref c100a<0000100ah> j1040<00001040h>
    .... !   ret
    103a !
    .... ! ;----------------------------------------------
    .... ! ;  W R A P P E R for address 8010
    .... ! ;----------------------------------------------
    .... ! wrapper_8010_103a:              ;xref c100f<0000100fh>
    .... !   jmp     dword ptr [data_8010<00008010h>]
    1040 !
    .... ! offset_1040:                    ;xref o1027<00001027h>
    .... !   jmp     stub_1039<00001039h>
    1042     db      ?? * 28606
    8000
    ....   strz_hello__big__all_8000:      ;xref o1000<00001000h>
    ....     db      "hello \"big\" all\0"
    8010   data_8010:                      ;xref C1014<00001014h> J103a<0000103ah>
    ....     dd      00001234h
    8014   data_8014:                      ;xref r1020<00001020h>
    ....     db      01h ; ' '
    8015     db      02h ; ' '
    8016   ?data_8016:                     ;xref w101a<0000101ah>
    ....     dw      ????
    8018     db      ??
    8019     db      ??
    801a     db      ??
    801b     db      ??
    801c     db      ??
    801d     db      ??
)");
}

TEST(exploration, decodes_ten_instructions_a_slice_and_keeps_the_status_counts) {
    const auto analyser = make<flat_analyser>(image_of("times 24 nop\nret"));
    const std::uint64_t decoded_before = decoded_instruction_count;
    analyser->begin_analysis();
    EXPECT_EQ(active_analyser_count, 1);

    std::vector<std::uint32_t> counts;
    while (analyser->analyse_slice())
        counts.push_back(analyser->ops_parsed());
    EXPECT_THAT(counts, ElementsAre(10, 20));
    EXPECT_EQ(decoded_instruction_count - decoded_before, 25U);
    EXPECT_EQ(active_analyser_count, 0);
}

TEST(exploration, decodes_nothing_twice_and_stops_at_bytes_that_are_no_instruction) {
    const auto analyser = analysed(image_of(R"(
            jmp short later
earlier:    nop
later:      jz earlier
            db 0xff, 0xff
            ret
    )"));
    EXPECT_EQ(analyser->ops_parsed(), 4U);
    EXPECT_THAT(analyser->explored().intervals(), ElementsAre(address_interval{at(0x1000), at(0x1006)}));
    EXPECT_EQ(analyser->function_of(at(0x1005))->addr, at(0x1000));
    EXPECT_EQ(analyser->function_of(at(0x1007)), nullptr);
    EXPECT_EQ(analyser->label_at_or_before(at(0x1005))->name, "loc_1003");
    EXPECT_EQ(analyser->label_at_or_before(at(0x1007)), nullptr);
}

TEST(exploration, a_jump_breaks_the_flow_unless_it_leads_to_the_next_instruction) {
    const auto analyser = analysed(image_of("jmp short $ + 2\njmp short $ + 3\nnop\nret"));
    EXPECT_EQ(analyser->find_location(at(0x1002))->flags, location_flag::function_set);
    EXPECT_EQ(analyser->find_location(at(0x1004))->flags, location_flag::flow_break);
}

TEST(exploration, goes_on_where_the_user_says) {
    const auto analyser = analysed(image_of("ret\nhidden: call hidden\nret"));
    EXPECT_FALSE(analyser->continue_at(at(data_start)));
    EXPECT_FALSE(analyser->is_active());
    EXPECT_TRUE(analyser->continue_at(at(0x1001)));
    finish_analysis(*analyser);
    EXPECT_THAT(analyser->comments_at(at(0x1001)), Contains(";  (recursive)"));
}

TEST(exploration, gets_through_a_long_queue_of_known_code) {
    const auto analyser = analysed(image_of("top: times 2000 jz near top\ncall last\nret\nlast: ret"));
    EXPECT_EQ(analyser->ops_parsed(), 2003U);
}

TEST(exploration, ends_on_a_jump_to_itself_at_the_top_of_the_address_space) {
    EXPECT_EQ(analysed({{at(0xfffffffe), from_hex("eb fe")}})->ops_parsed(), 1U);
    EXPECT_EQ(analysed({{AddressX86_1616(1, 0xfffe), from_hex("eb fe")}}, segmented16)->ops_parsed(), 1U);
}

TEST(exploration, keeps_the_names_in_a_chain_of_wrappers_short) {
    const auto analyser = analysed(image_of(R"(
            %assign i 0
            %rep 100
            call chain + i * 5
            %assign i i + 1
            %endrep
            ret
chain:      times 100 jmp near $ - 5
    )"));
    for (const Symbol* symbol : analyser->symbols_by_name())
        EXPECT_LT(symbol->name.size(), 300U);
}

TEST(exploration, follows_far_branches_only_in_segmented_code) {
    const auto first = AddressX86_1616(1, 0);
    const auto second = AddressX86_1616(2, 0x10);
    const auto analyser = analysed(
        {{first, assemble("bits 16\ncall 2:0x10\nretf")}, {second, assemble("bits 16\ncall next\nnext: retf")}},
        segmented16);
    EXPECT_EQ(label_name(*analyser, second), "sub_2:0010");
    EXPECT_EQ(label_name(*analyser, second.plus(3)), "stub_2:0013");

    EXPECT_EQ(analysed(image_of("jmp 0:next\nnext: ret"))->ops_parsed(), 1U);
}

TEST(exploration, follows_32_bit_code_in_a_64_bit_image) {
    const auto start = AddressFlat64(0x1000);
    const auto analyser = analysed({{start, assemble("bits 32\ncall next\nnext: ret")}}, analy_x86_flag::flat64);
    EXPECT_EQ(label_name(*analyser, start.plus(5)), "stub_1005");
}

// An operand's number that points into an instruction is no address of code, whether the instruction or the number is
// found first; where it points into code that nothing reaches, the instructions around it are decoded to tell.
TEST(exploration, lets_an_instruction_win_over_a_number_that_points_into_it) {
    const auto analyser = analysed(image_of(R"(
            push    callback
            push    later + 1
            call    later
            mov     eax, 0x11223344
            push    $ - 4
            push    padding + 2
            ret
padding:    db      0x8d, 0xb6, 0, 0, 0, 0
later:      mov     edx, 0x55667788
            ret
callback:   dec     ecx
            ret
    )"));
    std::string listing = "\n";
    for (const std::string& line : listing_of(*analyser, at(code_start), at(0x102c)))
        listing += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    EXPECT_EQ(listing, R"(
    1000 ! entrypoint:
    .... !   push    offset_102b<0000102bh>
    1005 !   push    1026h<00001026h>
    100a !   call    sub_1025<00001025h>
    100f !   mov     eax, 11223344h
    1014 !   push    1010h<00001010h>
    1019 !   push    1021h<00001021h>
    101e !   ret
    101f     lea     esi, [esi]
    1025 !
    .... ! ;-----------------------
    .... ! ;  S U B R O U T I N E
    .... ! ;-----------------------
    .... ! sub_1025:                       ;xref c100a<0000100ah>
    .... !   mov     edx, 55667788h
    102a !   ret
    102b !
    .... ! offset_102b:                    ;xref o1000<00001000h>
    .... !   dec     ecx
    102c !   ret
)");
    for (const std::uint32_t guess : {0x1010, 0x1021, 0x1026}) {
        EXPECT_EQ(label_name(*analyser, at(guess)), "") << guess;
        EXPECT_EQ(analyser->xrefs_at(at(guess)).size(), 1U) << guess;
        EXPECT_FALSE(analyser->decoded().begins_instruction(at(guess))) << guess;
    }
}

// Data before a function that an operand names does not decode in step with it, and says nothing against it.
TEST(exploration, explores_a_function_that_an_operand_names_behind_data) {
    constexpr std::uint32_t handler = code_start + 9;
    const struct {
        const char* data;
        const char* uses;
    } cases[] = {
        {"db 'Abort!', 0", "push message"},
        {"db 'Abort!', 0", ""},
        {"db 'Abort', 0, 0", ""},
    };
    for (const auto& [data, uses] : cases) {
        SCOPED_TRACE(data + std::string(" ") + uses);
        const auto analyser = analysed(image_of(fmt_string(R"(
            jmp     short start
message:    %s
handler:    push    dword [0x8000]
            call    worker
            ret
start:      mov     dword [ebx + 4], handler
            %s
            ret
worker:     ret
        )",
                                                           data, uses)));
        EXPECT_TRUE(analyser->decoded().begins_instruction(at(handler)));
        EXPECT_EQ(label_name(*analyser, at(handler)), "offset_1009");
        EXPECT_TRUE(analyser->explored().contains(at(handler + 11))); // its ret
        EXPECT_FALSE(analyser->explored().contains(at(code_start + 2)));
    }

    // Behind the data the code is decoded in step again, and a number that points into an instruction there names none.
    const auto analyser = analysed(image_of(R"(
            jmp     short start
message:    db      'Abort!', 0
            mov     eax, 0x11223344
            ret
start:      mov     dword [ebx + 4], message + 8
            push    message
            ret
    )"));
    EXPECT_EQ(label_name(*analyser, at(handler + 1)), "");
    EXPECT_FALSE(analyser->explored().contains(at(handler + 1)));
}

// Compilers put fill and markers of their runtime between functions. Their bytes decode as instructions that may run
// across the function behind them: 00 opens `add r/m8, r8`, which takes the first bytes of `push ebp`.
TEST(exploration, explores_a_function_behind_fill_or_a_marker_whatever_their_bytes_decode_as) {
    std::vector<std::string> fills = {"",           "db 0, 0",      "db 90h",         "db 0cch",
                                      "db 0, 0cch", "db 0",         "db 0, 0, 0",     "db 0, 0, 0, 0, 0",
                                      "db 0cch, 0", "times 7 db 0", "times 301 db 0", "times 75 db 'ABCx'"};
    // Markers of printable bytes, bare and ended by NULs.
    const std::string_view marker = "**ABCxy1@#Zq-9%|";
    for (std::size_t length = 4; length <= marker.size(); ++length) {
        for (const char* nuls : {"", ", 0", ", 0, 0, 0", ", 0, 0, 0, 0, 0"})
            fills.push_back(fmt_string("db '%s'%s", std::string(marker.substr(0, length)).c_str(), nuls));
    }
    for (const std::string& fill : fills) {
        SCOPED_TRACE(fill);
        const auto image = image_of(fmt_string(R"(
            mov     dword [slot], handler
            call    setup
            ret
setup:      xor     eax, eax
            inc     eax
            ret
            %s
handler:    push    ebp
            mov     ebp, esp
            call    worker
            pop     ebp
            ret
worker:     mov     eax, 1
            add     eax, 2
            ret
slot:       dd      0
        )",
                                               fill.c_str()));
        // The handler is the immediate of the first instruction, behind its opcode, ModRM and address; the worker is
        // the target of the call behind `push ebp` and `mov ebp, esp`.
        constexpr std::size_t immediate_offset = 6;
        constexpr std::uint32_t call_offset = 3;
        constexpr std::uint32_t call_size = 5;
        constexpr std::uint32_t worker_ret_offset = 8;
        const byte_span code = image.front().bytes;
        const auto dword_at = [&](std::uint32_t offset) {
            return read_int_in_order(code.subspan(offset, sizeof(std::uint32_t)), byte_order::little_endian);
        };
        const std::uint32_t handler = dword_at(immediate_offset);
        const std::uint32_t call = handler + call_offset;
        const std::uint32_t worker = call + call_size + dword_at(call + 1 - code_start);

        const auto analyser = analysed(image);
        EXPECT_TRUE(analyser->decoded().begins_instruction(at(handler)));
        EXPECT_EQ(label_name(*analyser, at(worker)), fmt_string("sub_%x", worker));
        EXPECT_TRUE(analyser->explored().contains(at(worker + worker_ret_offset)));
        EXPECT_FALSE(analyser->explored().contains(at(handler - 1)) && !fill.empty());
        EXPECT_EQ(analyser->ops_parsed(), 14U);
    }
}

// What code names by an immediate and hands to a call may be data behind fill: a string with its reference count and
// length before it, or a table, whatever the bytes before it decode as.
TEST(exploration, explores_no_data_that_an_operand_names_behind_fill) {
    std::vector<std::string> layouts;
    for (const char* fill : {"", "db 0", "db 0, 0, 0", "db 0cch", "db 90h, 0"}) {
        for (const int length : {1, 5, 12, 13, 32, 65, 100}) {
            std::string text;
            while (text.size() < static_cast<std::size_t>(length))
                text += "Access violation at address ";
            text.resize(static_cast<std::size_t>(length));
            layouts.push_back(fmt_string("%s\ndd -1, %d\nnamed: db '%s', 0", fill, length, text.c_str()));
        }
    }
    for (const char* fill : {"", "db 0", "db 0, 0", "db 0, 0, 0", "db 0, 0, 0, 0", "times 8 db 0", "dd 0", "dd 0, 0",
                             "dd 1", "db 90h, 90h", "db 90h, 0", "slot: dd 0", "db 'RTL_', 0", "db '**ABCxy1'"}) {
        for (const char* table : {"times 64 dd 0", "dd 1, 2, 3, 4, 5, 6, 7, 8", "dd 100h, 0, 200h, 0"})
            layouts.push_back(fmt_string("%s\nnamed: %s", fill, table));
    }
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        const auto analyser = analysed(image_of(fmt_string(R"(
            mov     eax, named
            call    use
            ret
use:        ret
            %s
        )",
                                                           layout.c_str())));
        EXPECT_EQ(analyser->ops_parsed(), 4U);
    }
}

TEST(exploration, does_not_start_without_a_disassembler) {
    const auto analyser = make<flat_analyser>(image_of("push eax"), [](Analyser&) { return nullptr; });
    analyser->begin_analysis();
    EXPECT_FALSE(analyser->is_active());
    EXPECT_EQ(analyser->disassembly_text(at(code_start)).text, "<no disassembler!>");
    EXPECT_THAT(listing_of(*analyser), Contains("    1000     db      50h ; 'P'"));
}

TEST(exploration, gives_the_assembler_an_instruction_with_or_without_labels) {
    const auto analyser = analysed(sample_image());
    EXPECT_EQ(analyser->disassembly_text(at(0x1005)).text, "call 102eh");
    EXPECT_EQ(analyser->disassembly_text_with_labels(at(0x1005)).text, "call sub_102e");
    EXPECT_EQ(analyser->disassembly_text(at(0x1005)).size, 5U);
    EXPECT_EQ(analyser->disassembly_text(at(0x8018)).text, "");
}

} // namespace
} // namespace zq::test
