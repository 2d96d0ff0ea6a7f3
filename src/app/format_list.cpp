#include "app/format_list.h"

#include "formats/coff/coff.h"
#include "formats/elf/elf.h"
#include "formats/java/java.h"
#include "formats/le/le.h"
#include "formats/mz/mz.h"
#include "formats/ne/ne.h"
#include "formats/pe/pe.h"
#include "viewers/binary/disasm_viewer.h"
#include "viewers/binary/file_info.h"
#include "viewers/binary/hex_viewer.h"
#include "viewers/binary/text_mode_viewer.h"

namespace zq {

view_factory_list format_list() {
    static constexpr view_factory factories[] = {
        hex_init,
        text_view_init,
        disasm_init,
        finfo_init,
        // The executable formats, of which several may recognise one file.
        elf_init,
        mz_init,
        java_init,
        coff_init,
        pe_init,
        ne_init,
        le_init,
    };
    return factories;
}

} // namespace zq
