#include "core/object.h"

#include "core/byte_order.h"

#include <algorithm>

namespace zq {

int Object::compare(const Object& other) const {
    return three_way(object_id(), other.object_id());
}

owned<Object> Object::clone() const {
    return make<Object>();
}

std::string Object::to_text() const {
    std::string id(sizeof(object_id_t), '\0');
    write_int_in_order(mutable_bytes_of(id), object_id(), byte_order::big_endian);
    std::ranges::replace(id, '\0', '0');
    return "[OBJECT (" + id + ")]";
}

} // namespace zq
