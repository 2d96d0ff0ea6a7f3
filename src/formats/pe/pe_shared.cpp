#include "formats/pe/pe_shared.h"

namespace zq {

zq_pe_shared read_pe(zq_streamfile& file, file_offset header_offset) {
    zq_pe_shared pe;
    pe.headers = read_pe_headers(file, header_offset);
    pe.exports = read_pe_exports(file, pe.headers);
    pe.imports = read_pe_imports(file, pe.headers);
    pe.delay_imports = read_pe_delay_imports(file, pe.headers);
    pe.resources = read_pe_resources(file, pe.headers);
    pe.il = read_pe_il(file, pe.headers);
    return pe;
}

} // namespace zq
