/*
 * Enters the boxes, containers and compare functions in the atom table, so that streams can
 * re-create the objects and a loaded zq_clist can find its order again. init_atom() empties the
 * table, so it has to run before init_string() and init_data().
 */
#include "core/containers/registration.h"

#include "core/atom.h"
#include "core/containers/list.h"
#include "core/containers/tree.h"

#include <span>

namespace zq {
namespace {

struct compare_atom {
    object_id_t id;
    compare_fn compare;
};

// zq_clist stores these ids in place of the functions, so changing one cuts stored lists off from
// their order.
constexpr compare_atom string_orders[] = {
    {make_id("STR\x10"), compare_texts},
    {make_id("STR\x11"), compare_texts_nocase},
};

constexpr compare_atom data_orders[] = {
    {make_id("DAT\x20"), compare_objects},
    {make_id("DAT\x21"), compare_signed},
    {make_id("DAT\x22"), compare_unsigned},
};

void register_orders(std::span<const compare_atom> orders) {
    // An id that is already taken keeps its earlier entry.
    for (const compare_atom& order : orders)
        atom_register(order.id, order.compare);
}

void unregister_orders(std::span<const compare_atom> orders) {
    for (const compare_atom& order : orders)
        atom_unregister(order.id);
}

} // namespace

bool init_string() {
    register_classes<zq_data_string>();
    register_orders(string_orders);
    return true;
}

void done_string() {
    unregister_orders(string_orders);
    unregister_classes<zq_data_string>();
}

bool init_data() {
    register_classes<zq_data_uint, zq_data_dword, zq_data_mem, zq_stree, zq_clist>();
    register_orders(data_orders);
    return true;
}

void done_data() {
    unregister_orders(data_orders);
    // Must name the same classes as init_data(), or their ids stay registered.
    unregister_classes<zq_data_uint, zq_data_dword, zq_data_mem, zq_stree, zq_clist>();
}

} // namespace zq
