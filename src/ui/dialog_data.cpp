#include "ui/dialog_data.h"

#include "core/fatal.h"
#include "core/store/object_stream_memmap.h"
#include "core/streams/memory_file.h"

namespace zq {
namespace {

// Texts must point into the widgets, which outlive the stream.
constexpr bool duplicate_data = false;

} // namespace

void export_data_to_buffer(const zq_view& view, mutable_byte_span record) {
    check_invariant(std::ssize(record) >= view.data_size(), "the record holds the view's data");
    const auto file = make<zq_memmap_file>(record);
    view.export_data(*make<zq_object_stream_memmap>(*file, duplicate_data));
}

void import_data_from_buffer(zq_view& view, byte_span record) {
    check_invariant(std::ssize(record) >= view.data_size(), "the record holds the view's data");
    const auto file = make<zq_memmap_file>(record);
    view.import_data(*make<zq_object_stream_memmap>(*file, duplicate_data));
}

void put_record_int(zq_object_stream& stream, int value) {
    stream.put_int_dec(static_cast<std::uint32_t>(value), dword_field);
}

int get_record_int(zq_object_stream& stream) {
    return static_cast<int>(stream.get_int_dec(dword_field));
}

void skip_record(zq_object_stream& stream, std::size_t size) {
    stream.record_end(stream.record_start(size));
}

} // namespace zq
