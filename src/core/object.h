#pragma once
// The root of everything that is stored in object streams, kept in the object containers or given idle time.

#include "core/owned.h"

#include <cstdint>
#include <string>

namespace zq {

class zq_object_stream;

// Four characters, high byte first: three name the module, the last numbers the class.
using object_id_t = std::uint32_t;
inline constexpr object_id_t no_object_id = 0;

// make_id("DAT\x11"). Split the literal where a hex escape would swallow the next character.
constexpr object_id_t make_id(const char (&text)[sizeof(object_id_t) + 1]) {
    object_id_t id = 0;
    for (std::size_t i = 0; i < sizeof id; ++i)
        id = id << 8U | static_cast<unsigned char>(text[i]);
    return id;
}

// Create with make<T>(), which runs the class's own non-virtual init(). An init() calls its base's first; a done()
// calls its base's last.
//
// A stored class names a `class_id`, answers it from object_id() and is listed in a register_classes<>() call. A class
// that has no id of its own is stored as its base and comes back as one.
class Object {
public:
    static constexpr object_id_t class_id = make_id("OBJ0");

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void init() {}
    virtual void done() {}

    virtual object_id_t object_id() const { return class_id; }
    virtual bool is_instance_of(object_id_t id) const { return object_id() == id; }
    bool is_instance_of(const Object& other) const { return is_instance_of(other.object_id()); }

    // Below, at or above 0. `other` may come from a file and be of any class; the root orders by class id alone.
    virtual int compare(const Object& other) const;
    virtual owned<Object> clone() const;
    virtual std::string to_text() const;

    // One step of background work; answers whether there was any.
    virtual bool idle() { return false; }

    // Reads what store() wrote. Answers 0 or an error, as a rule the stream's after the last read.
    [[nodiscard]] virtual int load(zq_object_stream&) { return 0; }
    virtual void store(zq_object_stream&) const {}
};

using compare_fn = int (*)(const Object&, const Object&);

// The body of a compare function for class T. A stored container can pair any function with any elements, so other
// classes fall back to the order of their ids.
template <class T, class Compare> int compare_as(const Object& a, const Object& b, Compare compare) {
    const auto* first = dynamic_cast<const T*>(&a);
    const auto* second = dynamic_cast<const T*>(&b);
    return first && second ? compare(*first, *second) : a.Object::compare(b);
}

} // namespace zq
