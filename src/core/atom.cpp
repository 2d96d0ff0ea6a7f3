/*
 * Keeps the atom table in a function-local static, built on first use, so registering needs no
 * earlier set-up; init_atom() empties it.
 */
#include "core/atom.h"

namespace zq {

std::map<object_id_t, std::any>& atom_table() {
    static std::map<object_id_t, std::any> table;
    return table;
}

void atom_unregister(object_id_t id) {
    atom_table().erase(id);
}

bool atom_exists(object_id_t id) {
    return atom_table().contains(id);
}

bool init_atom() {
    atom_table().clear();
    return true;
}

void done_atom() {
    atom_table().clear();
}

} // namespace zq
