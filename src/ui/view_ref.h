#pragma once
// A reference to a view that may be closed before the reference is used.

#include <memory>

namespace zq {

class zq_view;

// Keep one of these, never a plain pointer, wherever a view is remembered by something that may outlive it.
class view_ref {
public:
    view_ref() = default;
    view_ref(zq_view* view);

    // Null once the view is finished.
    [[nodiscard]] zq_view* get() const { return target_ ? *target_ : nullptr; }

private:
    std::shared_ptr<zq_view*> target_;
};

} // namespace zq
