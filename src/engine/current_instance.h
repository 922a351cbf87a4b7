#pragma once
// A class's current instance ("the running board", "the advert controller"), held per world: the
// game has one of each at a time, and tests build many worlds in one process. The slot is named,
// so a layer that only knows an interface can reach the instance too (World::CurrentInstance).
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/component.h"
#include "engine/ref.h"

namespace zen {

class World;

// The slot's instance in `world`, and setting it: out of line, so that holding a current
// instance does not pull in the whole world.
Ref<Component> CurrentInstanceIn(const World& world, const char* slot);
// The same as a plain pointer (null when none is set or it was destroyed), without copying or
// locking the handle: for readers that look it up every frame. `slot` must have static storage.
Component* CurrentInstancePointerIn(const World& world, const char* slot);
void SetCurrentInstanceIn(World& world, const char* slot, Ref<Component> instance);

template <class T>
class CurrentInstance {
public:
    // `slot` must outlive every world (a string literal): worlds find the slot by its address.
    explicit constexpr CurrentInstance(const char* slot) : slot_(slot) {}
    // The instance in `world`, null when none is set or it was destroyed.
    Ref<T> In(const World& world) const { return Ref<T>(std::dynamic_pointer_cast<T>(CurrentInstanceIn(world, slot_).lock())); }
    // In(world).get(), without making a handle. A final class is told by its type alone, which
    // is what dynamic_cast would find at the cost of a walk of the class tree.
    T* Get(const World& world) const {
        Component* c = CurrentInstancePointerIn(world, slot_);
        if constexpr (std::is_final_v<T>) return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    }
    void Set(World& world, const Ref<T>& instance) const { SetCurrentInstanceIn(world, slot_, Ref<Component>(instance)); }
    const char* Slot() const { return slot_; }

private:
    const char* slot_;
};

}  // namespace zen
