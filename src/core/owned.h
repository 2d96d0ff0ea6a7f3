#pragma once
// Ownership of two-phase objects: make() constructs and runs init(); letting go runs done() and deletes.

#include <concepts>
#include <memory>
#include <utility>

namespace zq {

struct finish_and_delete {
    template <class T> void operator()(T* object) const {
        object->done();
        delete object;
    }
};

template <class T> using owned = std::unique_ptr<T, finish_and_delete>;

// An object that is constructed but not set up: its load() does the work of init().
template <class T> owned<T> make_for_load() {
    return owned<T>(new T);
}

// done() also runs when init() throws, so it has to cope with a half set-up object.
template <class T, class... Args> owned<T> make(Args&&... args) {
    owned<T> object = make_for_load<T>();
    object->init(std::forward<Args>(args)...);
    return object;
}

// Takes the object over if it is a T; otherwise gives null and leaves it where it is.
template <class T, class Base> owned<T> take_as(owned<Base>& object) {
    if (!dynamic_cast<T*>(object.get()))
        return nullptr;
    return owned<T>(static_cast<T*>(object.release()));
}

// For a layer that either takes over what it wraps (given an owned<T>) or borrows it (given a reference).
template <class T> class maybe_owned {
public:
    maybe_owned() = default;
    template <std::derived_from<T> U> maybe_owned(U& borrowed) : object_(&borrowed) {}
    template <std::derived_from<T> U> maybe_owned(owned<U> taken) : object_(taken.get()), owner_(std::move(taken)) {}

    T* get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
    owned<T> owner_;
};

} // namespace zq
