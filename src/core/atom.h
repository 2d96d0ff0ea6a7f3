#pragma once
// The atom table: the map from stored ids to builders, compare functions, lists and tables.
// An id is found only as the pointer type that it was registered with, whatever a file claims it to be.

#include "core/object.h"

#include <any>
#include <map>

namespace zq {

using object_builder = owned<Object> (*)();

std::map<object_id_t, std::any>& atom_table();

// False, changing nothing, when the id is taken.
template <class T> bool atom_register(object_id_t id, T* pointer) {
    return id != no_object_id && atom_table().try_emplace(id, pointer).second;
}

void atom_unregister(object_id_t id);

bool atom_exists(object_id_t id);

// atom_lookup<compare_fn>(id): null when the id is absent or of another kind.
template <class Pointer> Pointer atom_lookup(object_id_t id) {
    const auto found = atom_table().find(id);
    const Pointer* pointer = found == atom_table().end() ? nullptr : std::any_cast<Pointer>(&found->second);
    return pointer ? *pointer : nullptr;
}

// The smallest id that the pointer is registered under, or no_object_id.
template <class T> object_id_t atom_reverse_lookup(T* wanted) {
    for (const auto& [id, atom] : atom_table()) {
        if (T* const* pointer = std::any_cast<T*>(&atom); pointer && *pointer == wanted)
            return id;
    }
    return no_object_id;
}

template <class T> owned<Object> build_object() {
    return make_for_load<T>();
}

// Lets object streams store and re-create these classes.
template <class... Classes> void register_classes() {
    (atom_register(Classes::class_id, &build_object<Classes>), ...);
}

template <class... Classes> void unregister_classes() {
    (atom_unregister(Classes::class_id), ...);
}

bool init_atom();
void done_atom();

} // namespace zq
