#pragma once
// Non-owning handles. A handle to a destroyed object, or to one discarded with its scene, reads as
// null: the game keeps class-wide pointers across scene loads, so nothing may dangle.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace zen {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.p_),
                           raw_(o.raw_) {}

    // The raw pointer beside the weak one spares an atomic lock and unlock at every read: the
    // game reads handles all frame long, on one thread, and a weak reference that has not
    // expired means the owner still holds the object.
    T* get() const {
        if (!raw_ || p_.expired() || !raw_->Alive()) return nullptr;
        return raw_;  // the world keeps the owner alive until the end of the frame
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::weak_ptr<T>& weak() const { return p_; }
    std::shared_ptr<T> lock() const {
        auto s = p_.lock();
        return (s && s->Alive()) ? s : nullptr;
    }
    void reset() {
        p_.reset();
        raw_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.lock()));
}

}  // namespace zen
