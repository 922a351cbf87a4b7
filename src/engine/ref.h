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
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const {
        auto s = p_.lock();
        if (!s || !s->Alive()) return nullptr;
        return s.get();  // the world keeps the owner alive until the end of the frame
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::weak_ptr<T>& weak() const { return p_; }
    std::shared_ptr<T> lock() const {
        auto s = p_.lock();
        return (s && s->Alive()) ? s : nullptr;
    }
    void reset() { p_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::weak_ptr<T> p_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.lock()));
}

}  // namespace zen
